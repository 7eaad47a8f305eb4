/*
 * Checks a project before compile and gathers one "[Error]" line per finding, each with the page
 * and, for an object, its kind name and position. CheckProject builds a Checker, adds the
 * screen-resolution line, then runs SystemKeys, SystemJumps and Page over every stored page in
 * order, and moves out the result. Page walks each page's record stream by tag and length: it
 * handles page change conditions and function keys itself, and looks up object kinds in the
 * kChecks table, which gives the offsets of the font, button type and user level each kind holds.
 * Only lines added as counted raise Errors and so fail the check; the rest are shown but let
 * compile go on. KindsNamed reads the same table, and CountLinkedRecords counts addressed records
 * in the state.
 */
#include "app/project/prjcheck.h"

#include "app/project/pagedata.h"
#include "decoder/kindlayout.h"
#include "decoder/setlayout.h"
#include "objects/objkind.h"

#include <utility>

namespace kes {

namespace {

// Message numbers of the check lines.
enum : int {
    kMsgPageNumber = 46,
    kMsgButtonType = 90,
    kMsgUserLevel = 107,
    kMsgSysKey = 108,
    kMsgFunKey = 109,
    kMsgDpi = 118,
    kMsgFont = 305,
    kMsgNotInstalled = 306,
    kMsgJumpsBesideParameter = 1071, // kept beside the parameter setting, which changes the pages
    kMsgPageJumps = 1072,
    kMsgSystemJumps = 1073,
};

// A message number outside the table gives a shared empty string, so a short message table
// produces lines with missing words rather than an out-of-range read.
const std::string& MsgOf(const ProjectState& s, int n)
{
    static const std::string kNone;
    return n >= 0 && static_cast<std::size_t>(n) < s.MsgTable.size() ? s.MsgTable[n] : kNone;
}

// A NUL-terminated text at off inside the record (cut at the record's end).
std::string TextAt(ByteSpan rec, std::size_t off)
{
    std::string s;
    for (std::size_t i = off; i < rec.size() && rec[i] != 0; ++i)
        s += static_cast<char>(rec[i]);
    return s;
}

// What the check reads in a stored object record of each kind, at its offset: the font face
// that must be installed, the button type that must be set, the user level that must be
// defined (0: nothing of that). Kinds without a caption are not checked.
struct KindCheck {
    ObjKind Kind;
    std::string CheckNames::*Name;
    std::size_t FontAt;
    std::size_t ButtonTypeAt;
    std::size_t UserLevelAt;
};

constexpr KindCheck kChecks[] = {
    {ObjKind::StTxt, &CheckNames::StTxt, layout::StTxt::Texts, 0, 0},
    {ObjKind::LxVal, nullptr, 0, 0, 0},
    {ObjKind::LxDevBmp, nullptr, 0, 0, 0},
    {ObjKind::VrgBmp, nullptr, 0, 0, 0},
    {ObjKind::StBmp, nullptr, 0, 0, 0},
    {ObjKind::ActBmp, nullptr, 0, 0, 0},
    {ObjKind::Scale, nullptr, 0, 0, 0},
    {ObjKind::ProgBar, nullptr, 0, 0, 0},
    {ObjKind::CirMeter, nullptr, 0, 0, 0},
    {ObjKind::RectMeter, nullptr, 0, 0, 0},
    {ObjKind::LxPage, nullptr, 0, 0, 0},
    {ObjKind::MsgTxt, &CheckNames::Msg, layout::MsgTxt::FontName, 0, 0},
    {ObjKind::LxBtn, &CheckNames::Btn, 0, layout::LxBtn::BtnType, layout::LxBtn::UserLevel},
    {ObjKind::LxCurve, nullptr, 0, 0, 0},
    {ObjKind::LxXyCurve, nullptr, 0, 0, 0},
    {ObjKind::Rtc, nullptr, 0, 0, 0},
    {ObjKind::Geom, nullptr, 0, 0, 0},
    {ObjKind::Light, &CheckNames::Lighter, layout::Light::FontName, 0, 0},
    {ObjKind::Metrol, nullptr, 0, 0, 0},
    {ObjKind::LxGetVal, &CheckNames::InputVal, 0, 0, layout::LxGetVal::UserLevel},
    {ObjKind::LxAdvDevBmp, nullptr, 0, 0, 0},
};
static_assert(CoversEveryKind(kChecks));

class Checker {
public:
    Checker(const ProjectDoc& doc, const CheckNames& names, const std::function<bool(const std::string&)>& fontExists)
        : doc_(doc), names_(names), fontExists_(fontExists)
    {
        result.Words = {Msg(kMsgPageNumber), Msg(kMsgSysKey), names};
    }

    CheckResult result;

    // Every line gets the "[Error]" prefix, counted or not; only counted decides whether Errors
    // grows and Passed turns false.
    void Add(const std::string& line, bool counted)
    {
        result.Lines.push_back("[Error]" + line);
        if (counted)
            ++result.Errors;
    }

    void SystemKeys()
    {
        // Only keys marked used are checked: an unused key whose level is not defined gives no
        // line.
        for (int k = 0; k < kFunKeyCount; ++k) {
            if (doc_.SysFunKeyUsed[k] && !doc_.UserLevelDefined(doc_.SysFunKeys[k].UserLevel))
                Add(Msg(kMsgSysKey) + "(" + Msg(kMsgFunKey) + " " + std::to_string(k) + "):" + Msg(kMsgUserLevel),
                    true);
        }
    }

    // Page change conditions beside a parameter setting, which changes the pages itself: no
    // command offers them while it is set, and they are compiled all the same. Said, not
    // counted: the panel takes them.
    void SystemJumps()
    {
        if (doc_.ParaDataSetDefined() && !doc_.SysPgJumps.empty())
            Add(Msg(kMsgSystemJumps) + " : " + Msg(kMsgJumpsBesideParameter), false);
    }

    // The object records (kChecks), the function keys and the page change conditions of a
    // stored page.
    void Page(std::size_t i, ByteSpan data)
    {
        namespace H = layout::ObjHead;
        const std::string page = " (" + Msg(kMsgPageNumber) + " " + std::to_string(i) + ") : ";
        bool jumpsSaid = false;
        std::size_t pos = 0;
        // Each record starts with a big-endian tag and a length that covers the whole record, head
        // included. A length of 0 would stall the walk, and one beyond the data would read past
        // it. For example, with 100 bytes of data, pos 90 and length 20, the 10 bytes left are too
        // few, so the walk ends there.
        while (pos < data.size()) {
            const auto tag = GetU16be(data, pos + layout::RecHead::Tag);
            const auto len = GetU16be(data, pos + layout::RecHead::Length);
            if (!tag || !len || *len < layout::RecHead::Size || *len > data.size() - pos)
                break; // a damaged stream ends the walk rather than stalling it
            const ByteSpan rec = data.subspan(pos, *len);
            pos += *len;
            if (*tag == kTagPgJmp) {
                // std::exchange sets jumpsSaid and returns its old value, so only the first page
                // change condition of a page gives a line, however many the page holds.
                if (doc_.ParaDataSetDefined() && !std::exchange(jumpsSaid, true))
                    Add(Msg(kMsgPageJumps) + page + Msg(kMsgJumpsBesideParameter), false);
                continue;
            }
            if (*tag == kTagPgFunKey) {
                const std::size_t at = layout::PgFunKey::UserLevel;
                // A function key record too short to hold its level byte is passed without a line.
                if (rec.size() > at && !doc_.UserLevelDefined(rec[at]))
                    Add(Msg(kMsgFunKey) + page + Msg(kMsgUserLevel), true);
                continue;
            }
            const std::optional<ObjKind> kind = KindOfCode(*tag);
            // Records of no known object kind are skipped, as are those shorter than the object
            // head. The head must be whole because Left and Top are dereferenced below without a
            // check.
            if (!kind || rec.size() < H::Size)
                continue;
            const KindCheck& c = EntryOf(kChecks, *kind);
            if (c.Name == nullptr)
                continue;
            // For example, a button at left 120, top 40 on page 2 is named "Button [120,40] (<page
            // word> 2) : ", and each finding's words follow that prefix.
            const std::string name = names_.*c.Name + " [" + std::to_string(*GetU16be(rec, H::Left)) + "," +
                                     std::to_string(*GetU16be(rec, H::Top)) + "]" + page;
            if (c.FontAt != 0)
                Font(name, rec, c.FontAt);
            // An offset of 0 means the kind has no such field. A field lying past the record's end
            // is not checked.
            if (c.ButtonTypeAt != 0 && rec.size() > c.ButtonTypeAt && rec[c.ButtonTypeAt] == BtnCode(BtnType::None))
                Add(name + Msg(kMsgButtonType), true);
            if (c.UserLevelAt != 0 && rec.size() > c.UserLevelAt && !doc_.UserLevelDefined(rec[c.UserLevelAt]))
                Add(name + Msg(kMsgFunKey), true);
        }
    }

private:
    const std::string& Msg(int n) const { return MsgOf(doc_, n); }

    void Font(const std::string& prefix, ByteSpan rec, std::size_t off)
    {
        if (off >= rec.size())
            return;
        // TextAt stops at the first NUL or at the record's end, so a face name without its
        // terminator is cut there and then looked up.
        const std::string face = TextAt(rec, off);
        if (!fontExists_(face))
            Add(prefix + Msg(kMsgFont) + " " + face + " " + Msg(kMsgNotInstalled), true);
    }

    const ProjectDoc& doc_;
    const CheckNames& names_;
    const std::function<bool(const std::string&)>& fontExists_;
};

} // namespace

CheckResult CheckProject(const ProjectDoc& doc, const CheckNames& names, int screenDpi,
                         const std::function<bool(const std::string&)>& fontExists)
{
    Checker c(doc, names, fontExists);
    // A stored value of 0 gives no line. Any other value that differs from the screen's resolution
    // gives one uncounted line.
    if (doc.PrjPixelsPerInch != 0 && doc.PrjPixelsPerInch != screenDpi)
        c.Add(MsgOf(doc, kMsgDpi), false);
    c.SystemKeys();
    c.SystemJumps();
    for (std::size_t i = 0; i < doc.PgDataList.size(); ++i)
        c.Page(i, doc.PgDataList[i]->Data);
    return std::move(c.result);
}

std::vector<ObjKind> KindsNamed(const CheckNames& names, const std::string& name)
{
    std::vector<ObjKind> kinds;
    // Kinds without a caption never match. Kinds whose captions are equal all come back, in table
    // order.
    for (const KindCheck& c : kChecks)
        if (c.Name != nullptr && names.*c.Name == name)
            kinds.push_back(c.Kind);
    return kinds;
}

int CountLinkedRecords(const ProjectState& s, const PageData* page)
{
    // Every system and page change condition counts, and so does every object on the page, whether
    // addressed or not. Single records count only when their address code is not -1. For example,
    // 3 system jumps, a buzzer with an address, a lamp without one and a page with 2 jumps and 10
    // objects give 3+1+2+10 = 16.
    int n = static_cast<int>(s.SysPgJumps.size());
    n += (s.SysBuzzer.Ref.DevAddrCode != -1) + (s.SysAlarmLamp.Ref.DevAddrCode != -1);
    n += (s.SysClockWrite.Ref.DevAddrCode != -1) + (s.PowerOnMacro.Ref.DevAddrCode != -1);
    for (const PLCValSetRec& r : s.SysDevRefs)
        n += r.Ref.DevAddrCode != -1;
    if (page) {
        n += static_cast<int>(page->PgJmpList.size());
        n += page->PgNumWrite.Ref.DevAddrCode != -1;
        for (const PgSysRec& r : page->PgSysRecs)
            n += r.Ref.DevAddrCode != -1;
        n += static_cast<int>(page->ObjList.size());
    }
    return n;
}

} // namespace kes
