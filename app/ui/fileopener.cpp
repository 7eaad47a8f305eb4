#include "app/ui/fileopener.h"

#include <QProcess>

namespace kes {

bool DesktopFileOpener::Open(const QString& path) { return Start(QStringLiteral("xdg-open"), QStringList{path}); }

bool DesktopFileOpener::Start(const QString& program, const QStringList& args)
{
    // Detached: the program lives on its own, also after ours ends.
    return QProcess::startDetached(program, args);
}

} // namespace kes
