/*
 * Yields the current page window only while pages are edited and that window is live; otherwise
 * null.
 */
#include "app/shell/shelleditors.h"

#include "app/editor/pageeditor.h"
#include "app/editor/pagehost.h"
#include "app/editor/thmpage.h"

namespace kes {

THmPage* LivePage(PageHost& host)
{
    THmPage* page = host.PageEd() ? host.PageEd()->Current() : nullptr;
    return host.View().EditMode() == Editing::Pages && page && page->Live() ? page : nullptr;
}

} // namespace kes
