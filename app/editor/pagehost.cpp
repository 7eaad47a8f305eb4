#include "app/editor/pagehost.h"

#include "app/dialogs/formrunner.h"
#include "app/project/projectdoc.h"
#include "app/ui/commandpanel.h"

namespace kes {

DialogContext PageHost::DialogContextOver(PageData* page)
{
    DialogContext ctx(Ops(), *Model(), Ask());
    ctx.Page = page;
    ctx.PageCount = static_cast<int>(Doc().PgDataList.size());
    ctx.BmpFolder = PictureFolder();
    return ctx;
}

CommandPanel& PageHost::Commands()
{
    static NoCommandPanel none;
    return none;
}

const FormRunner& PageHost::Forms() const
{
    static const FormRunner none;
    return none;
}

} // namespace kes
