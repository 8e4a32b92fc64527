#pragma once
// The short notification beep of a correct answer. It plays beside the
// program's recordings without cutting them off. Tests install a recorder.
#include <functional>

class BeepSeam
{
public:
    static void beep();
    // Replaces the real beep; an empty handler restores it.
    static void setHandler(std::function<void()> h);
};
