#include "app/project/docops.h"

#include <algorithm>

namespace kes {

void DocOps::Listen(DocListener& listener)
{
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void DocOps::Unlisten(DocListener& listener)
{
    // Left as null while an announcement runs over the list; the next one drops it.
    std::replace(listeners_.begin(), listeners_.end(), &listener, static_cast<DocListener*>(nullptr));
}

DocOps::Batch::Batch(DocOps& ops) : ops_(ops) { ++ops_.batchDepth_; }

DocOps::Batch::~Batch()
{
    if (--ops_.batchDepth_ > 0)
        return;
    const DocChanges what = ops_.pending_;
    ops_.pending_ = {};
    if (!what.Empty())
        ops_.Deliver(what);
}

void DocOps::Announce(DocChanges what)
{
    if (what.Empty())
        return;
    if (batchDepth_ > 0) {
        pending_ |= what;
        return;
    }
    Deliver(what);
}

void DocOps::Deliver(DocChanges what)
{
    ++announced_;
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
    // By index: a listener may register another while it is told.
    for (std::size_t i = 0; i < listeners_.size(); ++i)
        if (DocListener* l = listeners_[i])
            l->DocChanged(what);
}

void DocOps::MarkEdited(DocChanges what)
{
    if (!doc_.Modified || doc_.Compiled)
        what |= DocChange::Flags;
    doc_.Modified = 1;
    doc_.Compiled = 0;
    Announce(what);
}

void DocOps::MarkCompiled()
{
    if (!doc_.Compiled) {
        doc_.Compiled = 1;
        Announce(DocChange::Flags);
    }
}

void DocOps::AddPage()
{
    doc_.PgDataList.push_back(std::make_unique<PgDataStr>());
    MarkEdited(DocChange::Pages);
}

} // namespace kes
