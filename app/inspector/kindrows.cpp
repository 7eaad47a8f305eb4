// The kinds' row handlers and the helpers they share.
#include "app/inspector/kindrows.h"

#include "app/inspector/inspectorsource.h"
#include "app/model/lxtypecore.h"
#include "app/model/projectstate.h"
#include "app/project/pagedata.h"
#include "app/ui/msgtable.h"
#include "objects/digtest.h"
#include "objects/lxdevref.h"
#include "objects/valformat.h"
#include "platform/codepage.h"

namespace kes {
namespace {

// Number of pictures the bit picture row offers: ShowBitPictureRow sets it as PictureCount, so
// ChangedBmpChoice accepts only indices 0 to 17.
constexpr int kBitPictures = 18;
// The value format row lists the number formats by code, then floating.
constexpr int kFloatChoice = 4;
// ShowPictureFile writes the first message over the row text when the picture has no size, and the
// second when it has a size but no file name.
constexpr int kMsgNoPicture = 602;       // "[None]"
constexpr int kMsgPictureOfNoFile = 710; // "[Bitmap]"

// A key byte of 255 means no key is bound; WriteFunctionKey treats any value of kFunKeyCount or
// more as unbound.
constexpr std::uint8_t kNoKey = 255;
constexpr std::uint8_t kKeyUp = 10;
constexpr std::uint8_t kKeyDown = 11;
// Keys from kFirstArrow on are the arrows; a maintained button may not take any of them.
constexpr std::uint8_t kFirstArrow = 10;

// Example: key 10 is refused for a Maintained rule whatever EnableUpDown says, and for a Button
// rule only while EnableUpDown is false.
bool KeyAllowed(const ProjectState& state, int key, KeyRule rule)
{
    if (key < 0 || key >= kFunKeyCount)
        return false;
    if (rule == KeyRule::Maintained && key >= kFirstArrow)
        return false;
    return state.EnableUpDown || (key != kKeyUp && key != kKeyDown);
}

// A null page counts no key as used; key must lie in [0, kFunKeyCount), since it indexes both flag
// arrays unchecked.
bool KeyInUse(const PageData* page, int key)
{
    const auto k = static_cast<std::size_t>(key);
    return page && (page->ObjFunKeyUsed[k] || page->PgFunKeyUsed[k]);
}

// The first key no object and no key setting of the page uses. The numeric input's search
// takes Up and Down too; a button's only the keys its type allows.
std::uint8_t FirstFreeKey(const ProjectState& state, const PageData* page, KeyRule rule)
{
    for (int k = 0; k < kFunKeyCount; ++k) {
        // The Input rule skips KeyAllowed, so a numeric input's search can land on Up, Down or
        // another arrow key.
        const bool allowed = rule == KeyRule::Input || KeyAllowed(state, k, rule);
        if (allowed && !KeyInUse(page, k))
            return static_cast<std::uint8_t>(k);
    }
    // Every key is allowed-and-used (or none is allowed): the caller binds no key.
    return kNoKey;
}

} // namespace

// The key a row is remembered by, so KindRowContext::Changed can compare it with what was shown:
// choice rows by item index, value rows by number, the picture-file row by file name; other row
// classes give an empty text.
QString RowKey(TPropBase& row)
{
    switch (row.PropType) {
    case ptText:
    case ptFontDlg:
        return row.GetText();
    case ptVal:
        return QString::number(static_cast<TPropVal&>(row).GetValue());
    case ptComboTxt:
        return QString::number(static_cast<TPropComboTxt&>(row).ItemIndex);
    case ptComboBmp:
        return QString::number(static_cast<TPropComboBmp&>(row).ItemIndex);
    case ptComboVal:
        return QString::number(static_cast<TPropComboVal&>(row).ItemIndex);
    case ptTextVal:
        return QString::number(static_cast<TPropTextVal&>(row).GetValue());
    case ptBmpDlg:
        return static_cast<TPropBmpDlg&>(row).FileName;
    default:
        return {};
    }
}

const ProjectState& KindRowContext::State() const { return Model.State(); }

PageData* KindRowContext::Page() const { return Source ? Source->Page() : nullptr; }

int KindRowContext::PageCount() const { return Source ? Source->PageCount() : 0; }

// A row past the remembered keys counts as changed, so a write never skips it.
bool KindRowContext::Changed(int i) const
{
    const auto at = static_cast<std::size_t>(i);
    return at >= memory_.Shown.size() || RowKey(*Grid.Prop(i)) != memory_.Shown[at];
}

// The reference is kept by address in the row memory, so the object holding ref must outlive that
// entry.
void KindRowContext::MarkAddress(int i, const TLxDevRef& ref, std::uint8_t mode, std::uint8_t access)
{
    Text(i).Picker = 1;
    memory_.Addresses.push_back({i, &ref, mode, access});
}

void ShowComboTxt(TPropComboTxt& row, int index, int msgBase, int count)
{
    SetComboTxt(&row, index, msgBase, count);
    // An index outside [0, count) shows an empty text rather than a message past the range.
    row.SetText(index >= 0 && index < count ? Msg(msgBase + index) : QString());
}

int ComboChoice(const TPropComboTxt& row)
{
    // Gives -1 for no valid choice, which every Changed*Choice helper passes on as "leave the
    // field".
    return row.ItemIndex >= 0 && row.ItemIndex < row.Count ? row.ItemIndex : -1;
}

int ChangedChoice(const KindRowContext& rows, int i) { return rows.Changed(i) ? ComboChoice(rows.Combo(i)) : -1; }

int ChangedValChoice(const KindRowContext& rows, int i)
{
    const TPropComboVal& r = rows.ComboVal(i);
    return rows.Changed(i) && r.ItemIndex >= 0 && r.ItemIndex < r.Count ? r.ItemIndex : -1;
}

int ChangedBmpChoice(const KindRowContext& rows, int i)
{
    const TPropComboBmp& r = rows.ComboBmp(i);
    // Bounded by PictureCount, not Count, so only real pictures count as a choice.
    return rows.Changed(i) && r.ItemIndex >= 0 && r.ItemIndex < r.PictureCount ? r.ItemIndex : -1;
}

void ShowPictureFile(TPropBmpDlg& row, const QString& name, int width, int height)
{
    SetBmpFileRow(&row, name, width, height);
    // The None text replaces whatever SetBmpFileRow wrote when width or height is not positive; a
    // sized picture without a file name gets the second message; otherwise the row keeps
    // SetBmpFileRow's text.
    if (width < 1 || height <= 0)
        row.SetText(Msg(kMsgNoPicture));
    else if (name.isEmpty())
        row.SetText(Msg(kMsgPictureOfNoFile));
}

void ShowBitPictureRow(TPropComboBmp& row, int number)
{
    SetComboBmpIndex(&row, number);
    row.PictureCount = kBitPictures;
}

void ShowTextVal(TPropTextVal& row, std::int32_t max, std::int32_t min, int format, int width, std::int32_t value)
{
    SetTextValRange(&row, max, min, format, width, value);
    // Value is set as well as the range, and the text is formatted here, so the row shows value in
    // the same format it parses with; width == 1 selects ValueToText's two-word form.
    row.Value = value;
    row.SetText(QString::fromStdString(ValueToText(static_cast<std::uint32_t>(value), format, width == 1)));
}

void ShowValueFormat(TPropComboTxt& row, int format)
{
    // Floating maps to the fixed entry kFloatChoice, a number format to the entry of its own code,
    // anything else to no choice and an empty text.
    const int choice = IsFormat(format, ValFormat::Float) ? kFloatChoice : (IsNumberFormat(format) ? format : -1);
    row.Items.clear();
    // The format texts follow the codes, floating's right after binary's.
    for (int code = 0; code <= FormatCode(ValFormat::Bcd); ++code)
        row.Items.append(Msg(kMsgFormat + code));
    // The floating text is appended as the last entry after the code texts.
    row.Items.append(Msg(kMsgFormat + FormatCode(ValFormat::Binary) + 1));
    SetComboTxt(&row, choice, kMsgFormat, static_cast<int>(row.Items.size()));
    row.SetText(choice >= 0 ? row.Items[choice] : QString());
}

int ChangedValueFormat(const KindRowContext& rows, int i)
{
    const int c = ChangedChoice(rows, i);
    // Turns the row's index back into a format code: kFloatChoice gives the floating code, any
    // other choice is already a code, -1 (unchanged or no choice) stays -1.
    return c == kFloatChoice ? FormatCode(ValFormat::Float) : c;
}

bool TypedAsNumber(int format) { return IsNumberFormat(format) || IsFormat(format, ValFormat::Float); }

// A floating value is typed in a signed number row of width 1.
int NumberRowFormat(int format) { return IsFormat(format, ValFormat::Float) ? FormatCode(ValFormat::Signed) : format; }

int NumberRowWidth(int format, int width) { return IsFormat(format, ValFormat::Float) ? 1 : width; }

bool WidthFixed(int format) { return IsFormat(format, ValFormat::Binary) || IsFormat(format, ValFormat::Float); }

// The object's font is replaced only when the row holds another font object; a null font leaves
// own as it was.
void WriteFontRow(KindRowContext& rows, int i, TFont& own)
{
    const TFont* font = rows.FontRow(i).Font;
    if (font && font != &own)
        own = *font;
}

std::int32_t FormatMin(int format, int width)
{
    // The limits come from the format's own limit text parsed back: limit 0 is the lower, 1 the
    // upper.
    return static_cast<std::int32_t>(TextToValue(RangeLimitText(format, width, 0), format));
}

std::int32_t FormatMax(int format, int width)
{
    return static_cast<std::int32_t>(TextToValue(RangeLimitText(format, width, 1), format));
}

int MaxIntDigits(int format, int width, int decDigits)
{
    switch (ValFormatOf(format)) {
    case ValFormat::Unsigned:
    case ValFormat::Signed:
        // Example: unsigned, width 0, 2 decimals leaves 5 - 2 = 3 integer digits; with width 1 it
        // leaves 8.
        return (width == 0 ? 5 : 10) - decDigits;
    case ValFormat::Hex:
    case ValFormat::Bcd:
    case ValFormat::Ascii:
        return width == 0 ? 4 : 8;
    default:
        return 1;
    }
}

int MaxDecDigits(int format, int width, int intDigits)
{
    // Example: a decimal format of width 0 with 3 integer digits leaves 2 decimals; other formats
    // allow none.
    if (IsDecimalFormat(format))
        return (width == 0 ? 5 : 10) - intDigits;
    return 0;
}

QString ReadDevAddress(const TLxDevRef& ref, std::uint8_t mode, std::uint8_t access, const LxTypeCore& model)
{
    return AnsiToQString(model.FormatDeviceAddress(static_cast<std::uint32_t>(ref.DevAddrCode), mode, access,
                                                   ref.RefBitNo, ref.RefDevForm != 0, ref.RefIntMem != 0));
}

void FormatDevText(TLxDevRef& ref, std::uint8_t mode, std::uint8_t access, const LxTypeCore& model)
{
    ref.DevText = QStringToAnsi(ReadDevAddress(ref, mode, access, model));
}

bool WriteDevAddress(TLxDevRef& ref, const QString& text, std::uint8_t mode, std::uint8_t access, LxTypeCore& model)
{
    const std::string typed = QStringToAnsi(text.trimmed());
    const bool form = ref.RefDevForm != 0;
    const bool internal = ref.RefIntMem != 0;
    // The typed text is checked before anything is parsed, so a refused text leaves ref as it was.
    if (!model.ValidateDeviceAddress(typed, ModeFlags(AddrModeOf(mode)), access, form, internal))
        return false;
    // The bit index is parsed first because ParseDeviceAddress takes it; DevText is then formatted
    // from the code, so it shows the normalized form rather than the typed text.
    ref.RefBitNo = model.ParseDeviceBitIndex(typed, form, internal);
    ref.DevAddrCode = model.ParseDeviceAddress(typed, mode, ref.RefBitNo, form, internal);
    ref.DevText = model.FormatDeviceAddress(static_cast<std::uint32_t>(ref.DevAddrCode), mode, access, ref.RefBitNo,
                                            form, internal);
    return true;
}

void ResetDevAddress(TLxDevRef& ref, bool internal, bool word, const LxTypeCore& model)
{
    // The address takes the form and memory it is written in, from its bit 0: a bit index kept
    // from the address before would move the code compile writes away from the text shown.
    ref.RefIntMem = internal ? 1 : 0;
    ref.RefDevForm = 1;
    ref.RefBitNo = 0;
    if (internal) {
        const DevRecord& r = model.State().InternalDevRecords[word ? kInternalWord : kInternalBit];
        // An internal memory without ranges leaves the address code and text as they were; only
        // the flags and bit index are reset.
        if (r.Ranges.empty())
            return;
        ref.DevAddrCode = r.Ranges.front().Base;
        ref.DevText = r.Name + std::to_string(r.Ranges.front().Min);
        return;
    }
    // Outside the panel the model's default word or bit address is taken.
    ref.DevAddrCode = word ? model.DefWordCode : model.DefBitCode;
    ref.DevText = word ? model.DefWordText : model.DefBitText;
}

void DefaultDevRef(TLxDevRef& ref, bool word, const LxTypeCore& model)
{
    // Always the device form outside the panel, with the project's link and default station.
    ResetDevAddress(ref, false, word, model);
    ref.RefLink = model.State().LinkIndex;
    ref.RefStation = model.State().DefStation;
}

void ClearDevRef(TLxDevRef& ref, const LxTypeCore& model)
{
    // Code -1 with an empty text marks no address; RefIntMem is left as it was.
    ref.DevAddrCode = -1;
    ref.DevText.clear();
    ref.RefDevForm = 1;
    ref.RefBitNo = 0;
    ref.RefLink = model.State().LinkIndex;
    ref.RefStation = model.State().DefStation;
}

void ReadAddressGroup(KindRowContext& rows, int g, const TLxDevRef& ref, std::uint8_t mode, std::uint8_t access,
                      bool shown)
{
    // Group layout from g: memory choice (always hidden), address text, link, station 0 to 255;
    // shown hides or shows only the last three.
    ShowComboTxt(rows.Combo(g), ref.RefIntMem, kMsgMemory, 2);
    rows.Combo(g).SetVisible(false);
    rows.Text(g + 1).SetTextAndTag(ReadDevAddress(ref, mode, access, rows.Model), 0);
    rows.MarkAddress(g + 1, ref, mode, access);
    ShowComboTxt(rows.Combo(g + 2), ref.RefLink, kMsgLink, 2);
    SetValRange(&rows.Val(g + 3), 255, 0, ref.RefStation);
    for (int i = g + 1; i <= g + 3; ++i)
        rows.Grid.Prop(i)->SetVisible(shown);
}

void WriteAddressMemory(KindRowContext& rows, int g, TLxDevRef& ref, bool word)
{
    const int c = ComboChoice(rows.Combo(g));
    // Nothing happens without a valid choice or when it names the memory the address already lies
    // in; a switch resets the address to that memory's first one.
    if (c < 0 || (c != 0) == (ref.RefIntMem != 0))
        return;
    ref.RefIntMem = c != 0;
    ResetDevAddress(ref, ref.RefIntMem != 0, word, rows.Model);
}

void WriteAddressText(KindRowContext& rows, int g, TLxDevRef& ref, std::uint8_t mode, std::uint8_t access)
{
    // Only a changed text is parsed; a refused one leaves ref untouched.
    if (rows.Changed(g + 1) && !WriteDevAddress(ref, rows.Text(g + 1).GetText(), mode, access, rows.Model))
        rows.Refuse(g + 1);
}

void WriteLinkStation(KindRowContext& rows, int g, TLxDevRef& ref)
{
    if (const int c = ChangedChoice(rows, g + 2); c >= 0)
        ref.RefLink = static_cast<std::uint8_t>(c);
    if (rows.Changed(g + 3))
        ref.RefStation = static_cast<std::uint8_t>(rows.Val(g + 3).GetValue());
}

// The address rows show only when the reference is both allowed and in use.
void ReadOptionalRef(KindRowContext& rows, int useRow, std::uint8_t used, const TLxDevRef& ref, std::uint8_t mode,
                     std::uint8_t access, bool allowed)
{
    ShowComboTxt(rows.Combo(useRow), used ? 1 : 0, kMsgNoYes, 2);
    rows.Combo(useRow).SetVisible(allowed);
    ReadAddressGroup(rows, useRow + 1, ref, mode, access, allowed && used != 0);
}

bool WriteOptionalRef(KindRowContext& rows, int useRow, std::uint8_t& used, TLxDevRef& ref, std::uint8_t mode,
                      std::uint8_t access)
{
    const int g = useRow + 1;
    const int c = ChangedChoice(rows, useRow);
    // Returns true only when the use switch flipped; that write then ignores the other rows, which
    // still show the old address.
    if (c >= 0 && (c != 0) != (used != 0)) {
        used = c != 0;
        // Switched on: the project's defaults; off: no address.
        if (used)
            DefaultDevRef(ref, !IsMode(mode, AddrMode::Bit), rows.Model);
        else
            ClearDevRef(ref, rows.Model);
        return true;
    }
    if (!used)
        return false;
    // Memory before text, so a text typed together with a memory switch is parsed into the reset
    // address.
    WriteAddressMemory(rows, g, ref, !IsMode(mode, AddrMode::Bit));
    WriteAddressText(rows, g, ref, mode, access);
    WriteLinkStation(rows, g, ref);
    return false;
}

void ReadFunctionKey(KindRowContext& rows, int useRow, int keyRow, std::uint8_t key)
{
    ShowComboTxt(rows.Combo(useRow), key == kNoKey ? 0 : 1, kMsgNoYes, 2);
    ShowComboTxt(rows.Combo(keyRow), key, kMsgKey, kFunKeyCount);
    rows.Combo(keyRow).SetVisible(key != kNoKey);
}

bool WriteFunctionKey(KindRowContext& rows, int useRow, int keyRow, std::uint8_t& key, KeyRule rule, bool dropArrow)
{
    // Dropping an arrow applies only while the bound key is an arrow.
    dropArrow = dropArrow && key >= kFirstArrow && key < kFunKeyCount;
    if (!rows.Changed(useRow) && !rows.Changed(keyRow) && !dropArrow)
        return true;
    PageData* page = rows.Page();
    // Recounting first lets KeyInUse see the page's bindings as they stand; the second recount
    // takes in the new binding.
    if (page)
        page->RecountBtnKeys();
    const ProjectState& state = rows.State();
    const bool had = key < kFunKeyCount;
    if (ComboChoice(rows.Combo(useRow)) == 0 || dropArrow) {
        key = kNoKey;
    } else {
        // The row lists no key while none is bound: switching the key on then takes the
        // first free one, as a key in use would.
        const int k = ComboChoice(rows.Combo(keyRow));
        // An input's chosen key is checked as a button's would be.
        if (k >= 0 && k != key && !KeyAllowed(state, k, rule == KeyRule::Input ? KeyRule::Button : rule)) {
            rows.Refuse(keyRow);
            return false;
        }
        // The object's own key is counted in use, so re-choosing it falls through: had is true and
        // k equals key, so the binding stays; example: key 3 bound, key 5 taken elsewhere,
        // choosing 5 is refused and key stays 3.
        if (k >= 0 && !KeyInUse(page, k)) {
            key = static_cast<std::uint8_t>(k);
        } else if (!had) {
            key = FirstFreeKey(state, page, rule);
        } else if (k >= 0 && k != key) {
            // Another object or the page's key settings hold it: the binding stays.
            rows.Refuse(keyRow);
            return false;
        }
    }
    if (page)
        page->RecountBtnKeys();
    return true;
}

void WriteUserLevel(KindRowContext& rows, int i, std::int32_t& level)
{
    const int c = ChangedValChoice(rows, i);
    if (c < 0)
        return;
    // A level the project does not define is refused and level keeps its value.
    if (rows.State().UserLevelDefined(c))
        level = c;
    else
        rows.Refuse(i);
}

void ShowFallingValue(TPropTextVal& row, std::span<const std::uint32_t> values, int count, int e, int format, int width)
{
    count = std::min(count, static_cast<int>(values.size()));
    const auto at = [&](int i) { return static_cast<std::int32_t>(values[static_cast<std::size_t>(i)]); };
    std::int32_t max = FormatMax(format, width);
    std::int32_t min = FormatMin(format, width);
    // The values fall from entry to entry: entry e is bounded by its neighbours, e.g. {100, 50,
    // 10} with e = 1 gives max 100, min 10, value 50; fewer than two entries or an e out of range
    // keeps the format's limits, and out of range shows 0.
    if (count >= 2 && e >= 0 && e < count) {
        if (e > 0)
            max = at(e - 1);
        if (e < count - 1)
            min = at(e + 1);
    }
    ShowTextVal(row, max, min, format, width, e >= 0 && e < count ? at(e) : 0);
}

} // namespace kes
