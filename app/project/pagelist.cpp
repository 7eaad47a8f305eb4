/*
 * Edits the project's page list and reports where each old page ends up. InsertPage, DeletePage
 * and MovePage each return a PageRenumbering indexed by old position, which holds the new
 * position, or -1 for a deleted page. Each map starts as the identity, so an out-of-range request
 * returns a map that changes nothing.
 */
#include "app/project/pagelist.h"

#include <algorithm>
#include <numeric>

namespace kes {

namespace {

PageRenumbering Identity(std::size_t n)
{
    PageRenumbering map(n);
    std::iota(map.begin(), map.end(), 0);
    return map;
}

} // namespace

// For example, index 3 with the title Main gives "3:Main".
std::string PageItemText(int index, const std::string& title) { return std::to_string(index) + ":" + title; }

PageRenumbering InsertPage(ProjectDoc& doc, int at)
{
    const int n = static_cast<int>(doc.PgDataList.size());
    // A negative at inserts first, and one past the end appends.
    at = std::clamp(at, 0, n);
    PageRenumbering map = Identity(doc.PgDataList.size());
    // Inserting at 1 among 3 pages gives the map {0, 2, 3}.
    for (int i = at; i < n; ++i)
        map[i] = i + 1;
    doc.PgDataList.insert(doc.PgDataList.begin() + at, std::make_unique<PgDataStr>());
    return map;
}

PageRenumbering DeletePage(ProjectDoc& doc, int at)
{
    const int n = static_cast<int>(doc.PgDataList.size());
    PageRenumbering map = Identity(doc.PgDataList.size());
    if (at < 0 || at >= n)
        return map;
    // Deleting page 1 of 4 gives the map {0, -1, 1, 2}.
    map[at] = -1;
    for (int i = at + 1; i < n; ++i)
        map[i] = i - 1;
    doc.PgDataList.erase(doc.PgDataList.begin() + at);
    return map;
}

PageRenumbering MovePage(ProjectDoc& doc, int from, int to)
{
    const int n = static_cast<int>(doc.PgDataList.size());
    PageRenumbering map = Identity(doc.PgDataList.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return map;
    auto page = std::move(doc.PgDataList[from]);
    doc.PgDataList.erase(doc.PgDataList.begin() + from);
    doc.PgDataList.insert(doc.PgDataList.begin() + to, std::move(page));
    // After the erase, inserting at to leaves the page at its final index. Moving page 3 to 1 of 5
    // gives {0, 2, 3, 1, 4}, and moving 1 to 3 gives {0, 3, 1, 2, 4}.
    map[from] = to;
    if (from > to)
        for (int i = to; i < from; ++i)
            map[i] = i + 1;
    else
        for (int i = from + 1; i <= to; ++i)
            map[i] = i - 1;
    return map;
}

bool RetitlePage(ProjectDoc& doc, int index, const std::string& title)
{
    // An index out of range returns false and leaves every title unchanged.
    if (index < 0 || index >= static_cast<int>(doc.PgDataList.size()))
        return false;
    doc.PgDataList[index]->Title = title;
    return true;
}

} // namespace kes
