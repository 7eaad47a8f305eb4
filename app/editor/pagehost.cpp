/*
 * Gives PageHost's default command panel and form runner: one static, default-made object each,
 * shared by every host.
 */
#include "app/editor/pagehost.h"

#include "app/dialogs/formrunner.h"
#include "app/ui/commandpanel.h"

namespace kes {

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
