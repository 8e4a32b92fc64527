// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/SceneMap.h"

#include <algorithm>
#include <stdexcept>

SceneHolder::SceneHolder(SceneMap &map) : m_map(&map), m_id(map.enroll(this)) {}

SceneHolder::~SceneHolder() { m_map->withdraw(m_id); }

SceneMap::SceneMap(int clientWidth, int clientHeight) : m_x0(MinCoord), m_y0(MinCoord)
{
    // The whole window and its bands whatever the screen: a fixed upper bound
    // would leave the right part of a very wide room without walls or targets.
    const int lastX = std::max(0, clientWidth) + 100 + ExtraMargin;
    const int lastY = std::max(0, clientHeight) + 100 + ExtraMargin;
    m_w = lastX - m_x0 + 1;
    m_h = lastY - m_y0 + 1;
    m_cells.assign(std::size_t(m_w) * std::size_t(m_h), 0);
    m_holders.push_back(nullptr);
}

SceneHolder *SceneMap::holder(int x, int y) const
{
    const long i = index(x, y);
    return i < 0 ? nullptr : m_holders[m_cells[std::size_t(i)] & IdMask];
}

void SceneMap::set(int x, int y, std::int32_t c, SceneHolder *h) { fill(x, y, x, y, c, h); }

template <class RowOp>
void SceneMap::forStoredRows(int x0, int y0, int x1, int y1, RowOp op)
{
    x0 = std::max(x0, m_x0);
    y0 = std::max(y0, m_y0);
    x1 = std::min(x1, m_x0 + m_w - 1);
    y1 = std::min(y1, m_y0 + m_h - 1);
    if (x0 > x1 || y0 > y1)
        return;
    for (int y = y0; y <= y1; ++y) {
        auto row = m_cells.begin() + (long(y - m_y0) * m_w + (x0 - m_x0));
        op(row, row + (x1 - x0 + 1));
    }
}

void SceneMap::fillStored(int x0, int y0, int x1, int y1, std::uint16_t v)
{
    forStoredRows(x0, y0, x1, y1, [v](auto first, auto last) { std::fill(first, last, v); });
}

void SceneMap::claim(int x0, int y0, int x1, int y1, std::int32_t c, SceneHolder *h)
{
    // A free cell may still name the object that freed it (a hanger's zone).
    const std::uint16_t v = pack(c, h);
    forStoredRows(x0, y0, x1, y1, [v](auto first, auto last) {
        std::replace_if(
            first, last, [](std::uint16_t cell) { return (cell >> IdBits) == scFree; }, v);
    });
}

void SceneMap::release(int x0, int y0, int x1, int y1, std::int32_t c, const SceneHolder *h)
{
    // A free cell of a background area never exists (freeing restores it), so
    // none of the cells freed here lies in one.
    const std::uint16_t from = pack(c, h), to = pack(scFree, nullptr);
    forStoredRows(x0, y0, x1, y1, [from, to](auto first, auto last) { std::replace(first, last, from, to); });
}

void SceneMap::fill(int x0, int y0, int x1, int y1, std::int32_t c, SceneHolder *h)
{
    fillStored(x0, y0, x1, y1, pack(c, h));
    if (c != scFree || h)
        return;
    // Freed cells of a background area take its code and holder again.
    for (const Background &b : m_background)
        fillStored(std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1),
                   pack(b.code, b.holder));
}

void SceneMap::addBackground(int x0, int y0, int x1, int y1, std::int32_t c, SceneHolder *h)
{
    m_background.push_back({x0, y0, x1, y1, c, h});
}

void SceneMap::clear() { std::fill(m_cells.begin(), m_cells.end(), std::uint16_t(0)); }

std::size_t SceneMap::cellsInUse() const
{
    return std::size_t(std::count_if(m_cells.begin(), m_cells.end(), [](std::uint16_t v) { return v != 0; }));
}

std::uint16_t SceneMap::enroll(SceneHolder *h)
{
    // Fresh ids first, then the longest-unused freed one, so that an id comes
    // back only long after its last holder cleared its cells.
    if (m_holders.size() <= IdMask) {
        m_holders.push_back(h);
        return std::uint16_t(m_holders.size() - 1);
    }
    if (m_freeIds.empty())
        throw std::length_error("too many scene objects");
    const std::uint16_t id = m_freeIds.front();
    m_freeIds.pop_front();
    m_holders[id] = h;
    return id;
}

void SceneMap::withdraw(std::uint16_t id)
{
    // Every object clears what it wrote before it goes; a cell that still
    // names it reads as having no holder.
    m_holders[id] = nullptr;
    m_freeIds.push_back(id);
}
