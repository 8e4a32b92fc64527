// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-pixel scene map: for every pixel of the main window's client area and
// a margin around it, what is there (free, solid, warm landing layer or hint
// paw) and which scene object wrote it.
//
// Coordinates start at -100 on both axes. The part that the window and the
// objects around it can reach is stored (the client area with margins), on a
// screen of any size; reads beyond it answer "free, no holder" and writes
// beyond it are dropped, since nothing the room holds lies that far out. Each
// stored cell is two bytes: the code and a holder id.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class SceneMap;

enum TSceneCode : std::int32_t { scFree = 0, scSolid = 1, scWarm = 2, scPaw = 3 };

// Anything that can be named as the writer of a cell. Registers itself with a
// map for its lifetime.
class SceneHolder
{
public:
    explicit SceneHolder(SceneMap &map);
    virtual ~SceneHolder();
    SceneHolder(const SceneHolder &) = delete;
    SceneHolder &operator=(const SceneHolder &) = delete;

    SceneMap &sceneMap() const { return *m_map; }
    std::uint16_t holderId() const { return m_id; }

private:
    SceneMap *m_map;
    std::uint16_t m_id;
};

struct TSceneCell {
    std::int32_t Code = scFree;
    SceneHolder *Holder = nullptr;
};

class SceneMap
{
public:
    static constexpr int MinCoord = -100;
    // How far beyond the client area (past the 100-pixel bands) cells are kept.
    static constexpr int ExtraMargin = 300;

    // A map for a client area of the given size.
    SceneMap(int clientWidth, int clientHeight);
    SceneMap(const SceneMap &) = delete;
    SceneMap &operator=(const SceneMap &) = delete;

    // Code at (x, y); scFree anywhere outside the stored area.
    std::int32_t code(int x, int y) const
    {
        const long i = index(x, y);
        return i < 0 ? scFree : std::int32_t(m_cells[std::size_t(i)] >> IdBits);
    }
    SceneHolder *holder(int x, int y) const;
    TSceneCell cell(int x, int y) const { return {code(x, y), holder(x, y)}; }

    void set(int x, int y, std::int32_t code, SceneHolder *holder);
    // Writes every cell of x0..x1, y0..y1 (both ends included), clipped.
    void fill(int x0, int y0, int x1, int y1, std::int32_t code, SceneHolder *holder);
    // Writes the code and holder into the free cells of x0..x1, y0..y1 only
    // (whatever holder a free cell still names), leaving the others.
    void claim(int x0, int y0, int x1, int y1, std::int32_t code, SceneHolder *holder);
    // Frees the cells of x0..x1, y0..y1 that hold exactly this code and
    // holder, leaving the others.
    void release(int x0, int y0, int x1, int y1, std::int32_t code, const SceneHolder *holder);
    // Every cell free with no holder.
    void clear();
    // Cells of x0..x1, y0..y1 that go back to this code and holder, instead of
    // to "free", whenever something frees them (the window's margin bands).
    void addBackground(int x0, int y0, int x1, int y1, std::int32_t code, SceneHolder *holder);

    // Whether (x, y) lies in the stored area.
    bool stored(int x, int y) const { return index(x, y) >= 0; }
    // Cells that are not free, or that name a holder.
    std::size_t cellsInUse() const;
    std::size_t bytes() const { return m_cells.size() * sizeof(std::uint16_t); }
    int firstX() const { return m_x0; }
    int lastX() const { return m_x0 + m_w - 1; }
    int firstY() const { return m_y0; }
    int lastY() const { return m_y0 + m_h - 1; }

private:
    friend class SceneHolder;
    static constexpr int IdBits = 14;
    static constexpr std::uint16_t IdMask = (1u << IdBits) - 1;

    long index(int x, int y) const
    {
        const int dx = x - m_x0;
        const int dy = y - m_y0;
        if (dx < 0 || dy < 0 || dx >= m_w || dy >= m_h)
            return -1;
        return long(dy) * m_w + dx;
    }
    std::uint16_t enroll(SceneHolder *h);
    void withdraw(std::uint16_t id);

    struct Background {
        int x0, y0, x1, y1;
        std::int32_t code;
        SceneHolder *holder;
    };
    // Runs op(first, last) over each row of the stored part of x0..x1, y0..y1.
    template <class RowOp>
    void forStoredRows(int x0, int y0, int x1, int y1, RowOp op);
    void fillStored(int x0, int y0, int x1, int y1, std::uint16_t value);
    static std::uint16_t pack(std::int32_t code, const SceneHolder *h)
    {
        return std::uint16_t((std::uint16_t(code & 3) << IdBits) | (h ? h->holderId() : 0));
    }

    int m_x0, m_y0, m_w, m_h;
    std::vector<Background> m_background;
    std::vector<std::uint16_t> m_cells;
    std::vector<SceneHolder *> m_holders; // id -> holder; id 0 is "none"
    std::deque<std::uint16_t> m_freeIds;
};
