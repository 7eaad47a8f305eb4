/*
 * Turns the end of a panel-link transfer into the text a window shows, using numbers of the
 * message table. LinkMessageNumber gives each link error its number, or -1 when no number applies.
 * LinkMessageText builds on that number and can add the port tried or a second line from
 * UploadProblemText. When there is no number, it falls back to the firmware file's error or to
 * empty text. ScreenRefusalText chooses between the start-up screen and user-menu wording of a
 * screen refusal.
 */
#include "app/commui/linkmessage.h"

#include "app/ui/errortext.h"
#include "app/ui/msgtable.h"
#include "platform/codepage.h"

#include <cerrno>

namespace kes {

namespace {

constexpr int kMsgOverMemory = 26;
constexpr int kMsgOverRange = 29;
constexpr int kMsgCommError = 30;
constexpr int kMsgNoConnect = 62;
constexpr int kMsgFinished = 68;
constexpr int kMsgMachineType = 95;
constexpr int kMsgFirmware = 98;
constexpr int kMsgPanelEmpty = 760;
constexpr int kMsgUploadRefused = 761;
constexpr int kMsgUnknownModel = 762;
constexpr int kMsgUnknownController = 763;
constexpr int kMsgBadLayout = 764;
constexpr int kMsgBadHeader = 765;
constexpr int kMsgBadPage = 766;
constexpr int kMsgBaudRefused = 978;  // "Set Baud Rate Fail!!"
constexpr int kMsgFileNotFound = 999; // "File %1 not found !!"
constexpr int kMsgStartScreenEmpty = 1210;
constexpr int kMsgUserMenuEmpty = 1211;
constexpr int kMsgStartScreenInPart = 1212;
constexpr int kMsgUserMenuInPart = 1213;
constexpr int kMsgNothingToSend = 1214;

// The second line of a refused upload: what was found wrong.
QString UploadProblemText(const UploadProblem& p)
{
    using Kind = UploadProblem::Kind;
    // Only BadHeader and BadPage fill text and break out of the switch; every other kind returns
    // at once, so only these two can get the read error added below.
    QString text;
    switch (p.kind) {
    case Kind::None:
        return {};
    case Kind::UnknownModel:
        return Msg(kMsgUnknownModel).arg(p.number);
    case Kind::UnknownController:
        return Msg(kMsgUnknownController).arg(p.number);
    case Kind::BadLayout:
        return Msg(kMsgBadLayout);
    case Kind::BadHeader:
        text = Msg(kMsgBadHeader).arg(p.position);
        break;
    case Kind::BadPage:
        // Chained arg fills the lowest remaining marker first, so the number goes in before the
        // position.
        text = Msg(kMsgBadPage).arg(p.number).arg(p.position);
        break;
    }
    // The read error goes after one space, so a BadHeader message becomes its positioned text
    // followed by the decode error's text.
    if (p.read != DecodeError::None)
        text += QStringLiteral(" ") + DecodeErrorText(p.read);
    return text;
}

} // namespace

int LinkMessageNumber(LinkError error)
{
    // A refused frame, a bad LRC and a bad upload all share one communication-error message, so
    // the text alone cannot tell them apart.
    switch (error) {
    case LinkError::None:
        return kMsgFinished;
    case LinkError::PanelRefused:
    case LinkError::BadLrc:
    case LinkError::BadUpload:
        return kMsgCommError;
    case LinkError::RxOverflow:
        return kMsgOverRange;
    case LinkError::NoReply:
        return kMsgNoConnect;
    case LinkError::NoRoom:
        return kMsgOverMemory;
    case LinkError::WrongModel:
        return kMsgMachineType;
    case LinkError::OldFirmware:
        return kMsgFirmware;
    case LinkError::PanelEmpty:
        return kMsgPanelEmpty;
    case LinkError::BaudRefused:
        return kMsgBaudRefused;
    case LinkError::BadProject:
        return kMsgUploadRefused;
    case LinkError::NothingToSend:
        return kMsgNothingToSend;
    case LinkError::Stopped:
    case LinkError::FirmwareMissing:
        break;
    }
    // Reached for Stopped, for FirmwareMissing and for any value not listed in the switch.
    return -1;
}

QString LinkMessageText(const TransferOutcome& outcome)
{
    // None also has a number, so a good transfer gets the finished message here.
    if (const int number = LinkMessageNumber(outcome.error); number >= 0) {
        QString text = Msg(number);
        // A connect failure names the port it tried.
        if (outcome.error == LinkError::NoReply && !outcome.port.empty())
            text += QStringLiteral(" (") + QString::fromStdString(outcome.port) + QStringLiteral(")");
        // The problem line is added only when the outcome carries an upload problem; otherwise the
        // refusal is a single line.
        if (outcome.error == LinkError::BadProject && outcome.upload)
            text += QStringLiteral("\n") + UploadProblemText(outcome.upload);
        return text;
    }
    // A stopped transfer ends here with empty text, which callers take as nothing to show.
    if (outcome.error != LinkError::FirmwareMissing)
        return {};
    // A firmware file that is not there is named in the link's own words; any other problem
    // of it (a folder in its place, no access, too large) is the file's own.
    const FileError& f = outcome.file;
    // ENOENT or ENOTDIR means the path does not lead to a file. The path is converted from the
    // ANSI code page before it fills the message.
    if (f.Fault == FileFault::System && (f.Errno == ENOENT || f.Errno == ENOTDIR))
        return Msg(kMsgFileNotFound).arg(AnsiToQString(f.Path));
    return FileErrorText(f);
}

QString ScreenRefusalText(TransferKind kind, ScreenSend::Refusal why)
{
    // Each refusal has a start-screen number and a user-menu number, and this flag picks between
    // them.
    const bool menu = kind == TransferKind::UserMenu;
    switch (why) {
    case ScreenSend::Refusal::None:
        break;
    case ScreenSend::Refusal::Empty:
        return Msg(menu ? kMsgUserMenuEmpty : kMsgStartScreenEmpty);
    case ScreenSend::Refusal::ReadInPart:
        return Msg(menu ? kMsgUserMenuInPart : kMsgStartScreenInPart);
    }
    return {};
}

} // namespace kes
