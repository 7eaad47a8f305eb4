#pragma once
// The program's folder, and with it the settings folder where the writes keep the records of
// their temporaries, is a folder of this test's own while it lives: the records and the sweeps
// of other tests running at the same time stay apart.
#include "platform/fileio.h"

#include <QTemporaryDir>

#include <string>

namespace kes::test {

class OwnSettingsFolder {
public:
    OwnSettingsFolder() : saved_(AppDir()) { SetAppDir(Path()); }
    ~OwnSettingsFolder() { SetAppDir(saved_); }
    OwnSettingsFolder(const OwnSettingsFolder&) = delete;
    OwnSettingsFolder& operator=(const OwnSettingsFolder&) = delete;
    // The folder, ending in "/".
    std::string Path() const { return folder_.path().toStdString() + "/"; }

private:
    QTemporaryDir folder_;
    std::string saved_;
};

} // namespace kes::test
