// The main window's side of the settings file Lxe.ini: what is taken from it at creation and
// what is written at every project close; a settings file it can not use is kept aside.
#include "app/shell/tkhm.h"

#include "app/comm/linkport.h"
#include "app/comm/portnames.h"
#include "app/shell/lxeini.h"
#include "app/shell/tkhm_comm.h"
#include "app/ui/errortext.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "app/ui/screenfit.h"
#include "platform/codepage.h"
#include "platform/fileio.h"
#include "platform/inifile.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>

namespace {

constexpr int kMsgSettingsKept = 1008;    // "%1 can not be used (%2); it is kept as %3, ..."
constexpr int kMsgSettingsNotKept = 1009; // "%1 can not be used (%2) and could not be set aside (%3); ..."
constexpr int kMsgSettingsUnread = 1051;  // "%1 could not be read (%2); it is kept as it is, ..."
constexpr int kMsgCheckFolder = 1052;     // "Please check that the folder %1 can be written."
constexpr int kMsgNamesTaken = 1053;      // "every name beside it that it could take is taken"

// A settings file that is there but can not be used (too large, past the reader's bounds, no
// plain file, unreadable) is set aside before the defaults are written in its place, and said
// in the start-up report; one that is not there is no problem. False when it is there and could
// not be set aside: then nothing may be written over it.
bool KeepUnusable(const std::string& path, const kes::FileError& why)
{
    if (!why.Failed() || (why.Fault == kes::FileFault::System && (why.Errno == ENOENT || why.Errno == ENOTDIR)))
        return true;
    std::string kept;
    kes::FileError moved;
    const QString file = kes::AnsiToQString(path);
    const bool setAside = kes::SetAside(path, ".unusable", &kept, &moved);
    // Files set aside by earlier runs hold every name it could take.
    const QString notMoved = moved.Fault == kes::FileFault::System && moved.Errno == EEXIST ? kes::Msg(kMsgNamesTaken)
                                                                                            : kes::FileFaultText(moved);
    const QString text = setAside
                             ? kes::Msg(kMsgSettingsKept).arg(file, kes::FileFaultText(why), kes::AnsiToQString(kept))
                             : kes::Msg(kMsgSettingsNotKept).arg(file, kes::FileFaultText(why), notMoved);
    kes::NoteFileProblem(path, text);
    return setAside;
}

// The folder of a write the system refused: the temporary beside the file was not allowed.
bool FolderRefused(const kes::FileError& e)
{
    return e.Op == kes::FileOp::Write && e.Fault == kes::FileFault::System &&
           (e.Errno == EACCES || e.Errno == EPERM || e.Errno == EROFS);
}

// What kept a file from being written: a file not read is kept as it was, a full disk says so.
QString SettingsFailureLine(const kes::FileError& e)
{
    return e.Op == kes::FileOp::Read
               ? kes::Msg(kMsgSettingsUnread).arg(kes::AnsiToQString(e.Path), kes::FileFaultText(e))
               : kes::FileErrorText(e);
}

QString FolderOf(const kes::FileError& e) { return QFileInfo(kes::AnsiToQString(e.Path)).absolutePath(); }

// Each file once, and each folder that refused a write named to be checked.
QString SettingsFailureText(const std::vector<kes::FileError>& failures)
{
    QString text = kes::Msg(kes::kMsgSettingsNotSaved);
    QStringList folders;
    for (const kes::FileError& e : failures) {
        text += QLatin1Char('\n') + SettingsFailureLine(e);
        if (FolderRefused(e) && !folders.contains(FolderOf(e)))
            folders << FolderOf(e);
    }
    for (const QString& folder : folders)
        text += QLatin1Char('\n') + kes::Msg(kMsgCheckFolder).arg(folder);
    return text;
}

} // namespace

void TKhm::ApplyLxeSettings(const kes::LxeSettings& s)
{
    ops_.SetProjectVersion(static_cast<std::uint32_t>(s.Version));
    kes::LinkPortSettings& port = link_->Port().Settings();
    if (!s.ComPort.empty()) {
        port.name = s.ComPort;
        link_->SetPortNumber(static_cast<std::uint16_t>(kes::PortNumberOf(port.name, kes::SerialPortNames())));
    } else {
        EnumSerialPorts(s.ComNumber);
    }
    port.baud = s.Baud;
    port.parity = kes::LinkParity::Even;
    port.stopBits = 1;
    port.dataBits = 7;
    // Inside the screen; a larger screen's size stays in the file until the user resizes.
    if (s.Width > 0 && s.Height > 0)
        resize(kes::FitRestoredSize(Desktop(), this, QSize(s.Width, s.Height)));
    switch (s.WindowState) {
    case 1:
        setWindowState(Qt::WindowMinimized);
        break;
    case 2:
        setWindowState(Qt::WindowMaximized);
        break;
    default:
        setWindowState(Qt::WindowNoState);
        break;
    }
    openDlg_.InitialDir = s.Path;
    bmpDlg_.InitialDir = s.BmpPath;
    ops_.SetRecentFiles(s.RecentFiles);
    if (!s.FontName.empty())
        TakeWindowFont(s.FontName, s.FontSize > 0 ? s.FontSize : font().pointSize());
    ops_.SetAutoSave(s.AutoSave, s.SaveTimeInterval);
}

kes::LxeSettings TKhm::CollectLxeSettings() const
{
    kes::LxeSettings s;
    s.Version = static_cast<int>(doc_.DataVersion);
    s.ComNumber = link_->PortNumber();
    s.ComPort = link_->Port().Settings().name;
    s.Baud = link_->Port().Settings().baud;
    s.WindowState = (windowState() & Qt::WindowMinimized) ? 1 : (windowState() & Qt::WindowMaximized) ? 2 : 0;
    // The size of the normal window, also when it is maximized or minimized now.
    const QRect normal = normalGeometry();
    const bool useNormal = s.WindowState != 0 && normal.isValid() && !normal.isEmpty();
    const QSize kept = kes::SizeToStore(this, useNormal ? normal.size() : size());
    s.Width = kept.width();
    s.Height = kept.height();
    s.Path = openDlg_.InitialDir;
    s.BmpPath = bmpDlg_.InitialDir;
    s.RecentFiles = doc_.RecentFiles;
    if (s.RecentFiles.size() > static_cast<std::size_t>(kes::kMaxRecentFiles))
        s.RecentFiles.resize(kes::kMaxRecentFiles);
    s.FontName = windowFace_;
    s.FontSize = font().pointSize();
    s.AutoSave = doc_.AutoSave != 0;
    s.SaveTimeInterval = doc_.SaveTimeInterval;
    s.Language = chosenLanguage_;
    return s;
}

bool TKhm::WriteLxeIni()
{
    // The window keeps its state: the file holds the normal size whatever the state.
    const kes::LxeSettings s = CollectLxeSettings();
    const std::string path = doc_.SettingsDir().empty() ? std::string("Lxe.ini") : doc_.SettingsDir() + "Lxe.ini";
    if (SettingsKept(path))
        return false;
    kes::FileError error;
    if (kes::WriteLxeIni(path, s, &error, doc_.SaveWatch))
        return true;
    SettingsNotWritten(error);
    return false;
}

bool TKhm::SettingsKept(const std::string& path) const
{
    return std::find(keptSettings_.begin(), keptSettings_.end(), path) != keptSettings_.end();
}

void TKhm::SettingsNotWritten(const kes::FileError& error)
{
    if (settingsIntoReport_) {
        QString line = SettingsFailureLine(error);
        if (FolderRefused(error))
            line += QLatin1Char('\n') + kes::Msg(kMsgCheckFolder).arg(FolderOf(error));
        kes::NoteFileProblem(error.Path, line);
        return;
    }
    if (settingsWrites_ == 0) {
        kes::ShowError(Ask(), SettingsFailureText({error}));
        return;
    }
    const auto same = [&](const kes::FileError& e) { return e.Path == error.Path; };
    if (std::none_of(settingsFailures_.begin(), settingsFailures_.end(), same))
        settingsFailures_.push_back(error);
}

TKhm::SettingsWrites::SettingsWrites(TKhm& window, Said said) : window_(window), report_(window.settingsIntoReport_)
{
    ++window_.settingsWrites_;
    if (said == Said::InReport)
        window_.settingsIntoReport_ = true;
}

TKhm::SettingsWrites::~SettingsWrites()
{
    window_.settingsIntoReport_ = report_;
    if (--window_.settingsWrites_ == 0)
        window_.SayFailedSettingsWrites();
}

void TKhm::SayFailedSettingsWrites()
{
    if (settingsFailures_.empty())
        return;
    const std::vector<kes::FileError> failures = std::move(settingsFailures_);
    settingsFailures_.clear();
    kes::ShowError(Ask(), SettingsFailureText(failures));
}

void TKhm::RemoveWriteLeftovers() { kes::RemoveStaleTemporaries(); }

void TKhm::KeepUnusableSettings()
{
    const std::string lxe = doc_.SettingsDir() + "Lxe.ini";
    std::string text;
    kes::FileError lxeRead;
    kes::ReadFileText(lxe, kes::kMaxLxeIniBytes, text, &lxeRead);
    if (!KeepUnusable(lxe, lxeRead))
        keptSettings_.push_back(lxe);
    const std::string loc = LocIniPath();
    if (!KeepUnusable(loc, kes::TIniFile(loc).LoadError()))
        keptSettings_.push_back(loc);
}

void TKhm::EnumSerialPorts(int com)
{
    const QStringList ports = kes::SerialPortNames();
    std::string& name = link_->Port().Settings().name;
    name = kes::PortForNumber(com, name, ports);
    link_->SetPortNumber(static_cast<std::uint16_t>(kes::PortNumberOf(name, ports)));
}
