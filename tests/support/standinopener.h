#pragma once
// The desktop's opener replaced, while this lives, by a stand-in first on PATH: a shell script
// named xdg-open that writes the arguments it was given to a file, one a line, then runs the
// lines it was made with (how it ends: "exit 3"). Made with none, PATH holds no xdg-open at all.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>

namespace kes::test {

class StandInOpener {
public:
    explicit StandInOpener(std::optional<QString> body) : path_(qgetenv("PATH"))
    {
        const QString bin = dir_.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        if (body) {
            QFile script(bin + QStringLiteral("/xdg-open"));
            script.open(QIODevice::WriteOnly);
            script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'.$$ && mv '%1'.$$ '%1'\n%2\n")
                             .arg(Marker(), *body)
                             .toUtf8());
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // The shell's own tools stay reachable for the script, after it.
        qputenv("PATH", (bin + (body ? QStringLiteral(":/usr/bin:/bin") : QString())).toLocal8Bit());
    }
    ~StandInOpener() { qputenv("PATH", path_); }
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    // Where the stand-in writes its arguments once it ran.
    QString Marker() const { return dir_.filePath(QStringLiteral("ran")); }
    // Its arguments; empty until it ran.
    QStringList Arguments() const
    {
        QFile f(Marker());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir dir_;
    QByteArray path_;
};

} // namespace kes::test
