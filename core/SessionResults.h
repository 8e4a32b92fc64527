// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the child did in this run of the program, one entry per exercise
// presented, kept in memory only, for the adult's results window. Fed by the
// exercise cycle's own events (presentation, the child's drags and keys, the
// solution, the settings window's "ZAMKNIJ"); it changes nothing the child
// sees. Times come from a clock that tests can replace.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class SessionResults : public QObject
{
    Q_OBJECT

public:
    // How an exercise was left. An exercise solved and then repeated with "@"
    // counts as solved as well (see Entry::solved).
    enum class Ending { Open, Solved, Skipped, Repeated, Closed };
    // Which hint was showing at the moment of the solution.
    enum class Hint { None, Automatic, Key };
    // The five groups the adult sees; pictures and lamps are both hung up.
    enum class Group { Table, Box, Shelf, Floor, Hanging };
    static constexpr int kGroups = 5;

    struct Entry {
        std::int16_t exercise = 0;
        QString command;
        QDateTime presentedAt;
        Ending ending = Ending::Open;
        bool solved = false;
        Hint hint = Hint::None;
        qint64 msToSolution = -1; // -1 while not solved
        int drags = 0;
        // Whole seconds from presentation to solution, rounded; -1 if unsolved.
        int secondsToSolution() const;
    };

    struct Counts {
        int presented = 0;
        int solvedWithoutHint = 0;
        int solvedWithHint = 0;
        int skipped = 0;
        // Left unsolved by the adult ("ZAMKNIJ" with changed settings), and
        // still on show: with the three above they add up to presented.
        int interrupted = 0;
        int running = 0;
        int solved() const { return solvedWithoutHint + solvedWithHint; }
        bool operator==(const Counts &) const = default;
    };

    using Clock = std::function<QDateTime()>;

    explicit SessionResults(QObject *parent = nullptr);

    // --- the cycle's events ---
    // Exercise n is presented; its automatic hint is on or off.
    void presented(std::int16_t n, bool automaticHint);
    // The child pressed on the ball or the picture.
    void dragStarted();
    // The child pressed "?": the hint shows if it was hidden and hides if shown.
    void hintKeyPressed();
    void solved();
    // The running exercise is left with "X", "@" or ">>>".
    void skipKeyPressed();
    void repeatKeyPressed();
    void forwardKeyPressed();
    // The adult closed the settings window with "ZAMKNIJ".
    void settingsClosed();
    // The program is closing with an exercise on screen.
    void programClosing();

    // --- what was recorded ---
    // In order of presentation, oldest first.
    const std::vector<Entry> &entries() const { return m_entries; }
    Counts summary() const;
    Counts summary(Group g) const;
    static Group groupOf(std::int16_t n);

    void setClock(Clock clock);

signals:
    // Any entry was added or changed.
    void changed();
    // An exercise came to its end: solved, or left unsolved. Each entry ends
    // once; what happens after its solution changes nothing it was.
    void ended(const SessionResults::Entry &entry);

private:
    // The entry of the exercise under way, or nullptr between exercises.
    Entry *running();
    void leave(Ending unsolvedEnding, Ending solvedEnding);

    std::vector<Entry> m_entries;
    bool m_running = false;
    bool m_hintShowing = false;
    // Any hint was in sight at some moment of the exercise.
    bool m_hintSeen = false;
    bool m_hintAutomatic = false;
    bool m_hintKeyUsed = false;
    Clock m_clock;
};
