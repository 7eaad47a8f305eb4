// The document's operations on the page list: a page inserted, deleted, moved or retitled is a
// change of the project when a page came, went, moved or took the title.
#include "app/project/docops.h"

namespace kes {

namespace {

bool Moved(const PageRenumbering& map)
{
    for (std::size_t i = 0; i < map.size(); ++i)
        if (map[i] != static_cast<int>(i))
            return true;
    return false;
}

} // namespace

PageRenumbering DocOps::InsertPage(int at)
{
    PageRenumbering map = kes::InsertPage(doc_, at);
    MarkEdited(DocChange::Pages);
    return map;
}

PageRenumbering DocOps::DeletePage(int at)
{
    PageRenumbering map = kes::DeletePage(doc_, at);
    if (Moved(map))
        MarkEdited(DocChange::Pages);
    return map;
}

PageRenumbering DocOps::MovePage(int from, int to)
{
    PageRenumbering map = kes::MovePage(doc_, from, to);
    if (Moved(map))
        MarkEdited(DocChange::Pages);
    return map;
}

void DocOps::RetitlePage(int index, const std::string& title)
{
    if (kes::RetitlePage(doc_, index, title))
        MarkEdited(DocChange::Titles);
}

} // namespace kes
