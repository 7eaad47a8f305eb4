// Stored pages read back unchanged: for every object kind that has a record and for every
// setting record (at their largest counts), page -> records -> page -> records gives the
// same bytes, in both encoder modes; a record no object could store again is not read.
#include "tests/app/project/pgrectest.h"
#include "tests/app/project/test_pgread_env.h"
#include "tests/decoder/recbuild.h"

#include "app/project/pgdataenc.h"
#include "objects/tactbmp.h"
#include "objects/tcirmeter.h"
#include "objects/tgeom.h"
#include "objects/tlight.h"
#include "objects/tlxadvdevbmp.h"
#include "objects/tlxbtn.h"
#include "objects/tlxcurve.h"
#include "objects/tlxgetval.h"
#include "objects/tlxval.h"
#include "objects/tmetrol.h"
#include "objects/tmsgtxt.h"
#include "objects/tprogbar.h"
#include "objects/trtc.h"
#include "objects/tscale.h"
#include "objects/tstbmp.h"
#include "objects/tsttxt.h"
#include "objects/tvrgbmp.h"
#include "objects/valformat.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

namespace {

using kes::test::ToHex;

// The first record (by its framing) in which two streams differ, as text; empty when they
// are the same.
std::string FirstDifference(const kes::Bytes& a, const kes::Bytes& b)
{
    // Walks both streams record by record using their framing: the length is the big-endian 16-bit
    // value at offset 2 when four bytes remain, otherwise whatever is left. pos then advances by
    // a's length alone. That is enough, because spans of different lengths never compare equal, so
    // a length mismatch is caught before pos moves.
    std::size_t pos = 0;
    while (pos < a.size() || pos < b.size()) {
        // Example: a holds one 10-byte record and b holds that record plus another. At pos 10, a
        // has fewer than four bytes left, so la is 10 - 10 = 0 and ra is empty. rb holds b's
        // second record, so the text reports the record at 10.
        const std::size_t la = pos + 4 <= a.size() ? *kes::GetU16be(a, pos + 2) : a.size() - std::min(pos, a.size());
        const std::size_t lb = pos + 4 <= b.size() ? *kes::GetU16be(b, pos + 2) : b.size() - std::min(pos, b.size());
        // The std::min clamps keep subspan in range when pos is past one stream's end or a stored
        // length runs past it; such a record is compared only as far as its bytes exist.
        const kes::ByteSpan ra =
            kes::ByteSpan(a).subspan(std::min(pos, a.size()), std::min(la, a.size() - std::min(pos, a.size())));
        const kes::ByteSpan rb =
            kes::ByteSpan(b).subspan(std::min(pos, b.size()), std::min(lb, b.size() - std::min(pos, b.size())));
        if (!std::equal(ra.begin(), ra.end(), rb.begin(), rb.end()))
            return "record at " + std::to_string(pos) + ":\n  " + ToHex(ra) + "\n  " + ToHex(rb);
        // With a stored length of zero pos would never move, so the walk stops there once both
        // streams agree up to that point.
        if (la == 0)
            break;
        pos += la;
    }
    return {};
}

// A picture of w x h with a diagonal and a filled corner, so band data is not uniform.
void Pattern(TBitmap& bmp, int w, int h)
{
    // For 16 x 12 this blackens the 12 diagonal pixels from (0,0) to (11,11) and the top-right
    // pixel (15,0).
    bmp.SetSize(w, h);
    for (int i = 0; i < std::min(w, h); ++i)
        bmp.Canvas()->SetPixel(i, i, clBlack);
    bmp.Canvas()->SetPixel(w - 1, 0, clBlack);
}

// Sets a kind's fields away from their defaults.
using Setup = std::function<void(TLxObj&)>;

// A kind code and the setup run on a freshly made object of that kind before it is repainted and
// placed.
struct KindCase {
    std::int16_t kind;
    Setup setup;
};

// Built on the first call and shared by every test. Kind 5 appears twice: once with its picture
// resized to 16 x 12, once patterned at whatever size it already has.
const std::vector<KindCase>& KindCases()
{
    static const std::vector<KindCase> cases = {
        {1,
         [](TLxObj& o) {
             auto& t = dynamic_cast<TStTxt&>(o);
             t.SetStatic_Txt({"AB", "Line two"}, t.Picture.Canvas()->Font);
             t.SetDirect(2);
             t.SetHPos(1);
             t.SetVPos(2);
             t.SetObjFrame(2);
         }},
        {2,
         [](TLxObj& o) {
             auto& v = dynamic_cast<TLxVal&>(o);
             v.ValType = kes::FormatCode(kes::ValFormat::Signed);
             v.ValLen = 1;
             v.IntNum = 4;
             v.DecNum = 2;
             v.HZero = 2;
             v.HPos = 1;
             v.VPos = 0;
             v.ExtraByte = 7;
             v.RefBitNo = 3;
             v.RefStation = 4;
         }},
        {3,
         [](TLxObj& o) {
             auto& b = dynamic_cast<TLxDevBmp&>(o);
             b.SetOnBmp(5);
             b.SetOffBmp(255);
         }},
        {4,
         [](TLxObj& o) {
             // The bounds include 0xFFFF and 70000, the largest 16-bit value and one past it.
             auto& v = dynamic_cast<TVrgBmp&>(o);
             v.StateBound = {0, 10, 20, 0xFFFF, 70000};
             v.StatePic = {1, 2, 3, 4, 255};
             v.RangeOrder = 1;
             v.ValType = kes::FormatCode(kes::ValFormat::Signed);
             v.ValLen = 1;
         }},
        {5, [](TLxObj& o) { Pattern(o.Picture, 16, 12); }},
        {5, [](TLxObj& o) { Pattern(o.Picture, o.Picture.Width(), o.Picture.Height()); }},
        {6,
         [](TLxObj& o) {
             auto& a = dynamic_cast<TActBmp&>(o);
             a.StateMode = 0x10;
             a.StateReverse = 1;
             // SetStateNum(3) runs before the three Pattern calls that index BmpList[0] to [2];
             // SetBmpPt(0) comes after them.
             a.SetStateNum(3);
             a.StateVal = {5, 6, 70000};
             Pattern(*a.BmpList[0], 8, 8);
             Pattern(*a.BmpList[1], 12, 10);
             Pattern(*a.BmpList[2], 4, 17);
             a.SetBmpPt(0);
         }},
        {7,
         [](TLxObj& o) {
             auto& s = dynamic_cast<TScale&>(o);
             s.ScaleDir = 0x12;
             s.MainDiv = 4;
             s.SubDiv = 1;
             // ScaleMax and ScaleMin reach past the 16-bit range upward and below zero.
             s.ScaleMax = 100000;
             s.ScaleMin = -50;
             s.ValLen = 1;
         }},
        {8,
         [](TLxObj& o) {
             auto& p = dynamic_cast<TProgBar&>(o);
             p.BarMax = 70000;
             p.BarMin = -5;
             p.SetBarDir(3);
             p.ValType = kes::FormatCode(kes::ValFormat::Hex);
         }},
        {9,
         [](TLxObj& o) {
             auto& m = dynamic_cast<TCirMeter&>(o);
             m.MeterMax = 500;
             // The cast stores -10 as 4294967286, the same 32 bits read unsigned.
             m.MeterMin = static_cast<std::uint32_t>(-10);
             m.FullCircle = 1;
             m.MajorTicks = 5;
             m.LabelDecimals = 1;
         }},
        {12,
         [](TLxObj& o) {
             auto& m = dynamic_cast<TMsgTxt&>(o);
             m.StateMode = 0x10;
             m.MoveMode = 0x12;
             m.MoveInterval = 3;
             // Three states, matched by three messages and three state values.
             m.SetStateNum(3);
             m.Messages = {"Idle", "Run", "Stop"};
             m.StateVal = {0, 100, 200};
         }},
        {13,
         [](TLxObj& o) {
             auto& b = dynamic_cast<TLxBtn&>(o);
             b.BtnType = kes::BtnType::InputValue;
             b.ValKind = 0x10;
             b.ValType = kes::FormatCode(kes::ValFormat::Signed);
             b.ValLen = 1;
             b.IntNum = 4;
             b.DecNum = 1;
             b.ParamA = 9999;
             b.ParamB = -10;
             b.ReadDev.DevAddrCode = 0x4010;
             b.ReadUsed = 1;
             b.RefKey = 4;
             b.UserLevel = 3;
             b.NotifyState = 1;
             b.SetSurface(2);
             // SetStateNum(2) comes before BmpList[0] is drawn, with two texts matching the two
             // states.
             b.SetStateNum(2);
             b.TxtList = {"On", "Off"};
             Pattern(*b.BmpList[0], 6, 6);
         }},
        {14,
         [](TLxObj& o) {
             auto& c = dynamic_cast<TLxCurve&>(o);
             c.CurvePoints = 50;
             c.ClearFlag = 2;
             c.TrigFlag = 3;
             c.CurveMin = 10;
             c.CurveMax = 60000;
         }},
        {15,
         [](TLxObj& o) {
             auto& c = dynamic_cast<TLxXyCurve&>(o);
             c.XMin = 5;
             c.XMax = 900;
             c.CurvePoints = 7;
         }},
        {16,
         [](TLxObj& o) {
             auto& r = dynamic_cast<TRtc&>(o);
             r.RtcFormat = 0x12;
             r.RtcAlign = 2;
             r.SetObjFrame(1);
         }},
        {17,
         [](TLxObj& o) {
             auto& g = dynamic_cast<TGeom&>(o);
             g.ObjGeomSet(GeomRect, {}, 10, 10, 40, 30);
         }},
        {18,
         [](TLxObj& o) {
             auto& l = dynamic_cast<TLight&>(o);
             l.StateMode = 0x20;
             l.SetStateNum(2);
             l.StateVal = {3, 9};
             l.TxtList = {"Low", "High"};
             Pattern(*l.BmpList[0], 5, 9);
             l.SetTxtHPos(2);
             l.SetBmpVPos(1);
             l.LampOpt = 1;
         }},
        {19,
         [](TLxObj& o) {
             auto& m = dynamic_cast<TMetrol&>(o);
             m.MetrolTypeSet(6);
             m.MetrolIndexSet(1);
         }},
        {20,
         [](TLxObj& o) {
             auto& e = dynamic_cast<TLxGetVal&>(o);
             e.RefKey = 5;
             e.ReadDev.DevAddrCode = 0x4020;
             e.ReadUsed = 1;
             e.NotifyDev.DevAddrCode = 0x201;
             e.NotifyUsed = 1;
             e.SetNotifyMode(0x11);
             // The limits lie past the 16-bit range in both directions.
             e.ValMax = 70000;
             e.ValMin = -70000;
             e.ShowFlags = 3;
             e.UserLevel = 2;
         }},
        {21,
         [](TLxObj& o) {
             auto& b = dynamic_cast<TLxAdvDevBmp&>(o);
             b.ValMode = 0x10;
             b.BitNo = 9;
             b.SetOnBmp(17);
         }},
    };
    return cases;
}

// Every setting record in use, at the largest counts.
void SetEverySetting(kes::PageData& page)
{
    // Fills every setting: kMaxPgJumps jumps, every function key, both alarm slots and the
    // page-number write.
    page.PgHide = {1, 1};
    for (int i = 0; i < kMaxPgJumps; ++i) {
        PgJmpRec j;
        // Kind cycles through 0, 0x10 and 0x20 with i. For i = 4, (4 % 3) << 4 gives 0x10, so
        // CompareValue is -4 and OnOff 0. For i = 3, kind is 0, so CompareValue is 0 and OnOff 1.
        j.Kind = static_cast<std::uint8_t>((i % 3) << 4);
        j.Width = i % 2;
        j.Ref.DevAddrCode = 0x4000 + i;
        j.Ref.Station = static_cast<std::uint8_t>(i);
        j.TargetPage = i;
        j.Operator = static_cast<std::uint8_t>(i % 6);
        j.CompareValue = j.Kind ? -i : 0;
        j.OnOff = j.Kind ? 0 : 1;
        page.PgJmpList.push_back(j);
    }
    for (int k = 0; k < kFunKeyCount; ++k) {
        PgFunKeyRec& key = page.PgFunKeys[k];
        // Every type once, the last key none.
        const kes::BtnType type = kes::BtnTypeOf(k);
        key.ButtonType = type;
        page.PgFunKeyUsed[k] = type != kes::BtnType::None;
        // Types from ChangePage upward get no write address (-1); lower types write 0x200 + k, so
        // key 2 writes 0x202.
        key.Write.DevAddrCode = type >= kes::BtnType::ChangePage ? -1 : 0x200 + k;
        key.Read.DevAddrCode = -1;
        key.Notify.DevAddrCode = -1;
        // Kind 0 for types up to Maintained, 0x10 for the rest.
        key.Kind = type <= kes::BtnType::Maintained ? 0 : 0x10;
        key.UserLevel = k % 5;
        if (kes::IsValueBtnType(type)) {
            key.ValueType = kes::FormatCode(kes::ValFormat::Signed);
            key.Width = 1;
            // Increment and Decrement take ParamA 100 and other value types 123456; SetConstant
            // takes ParamB 0 and the others -7.
            key.ParamA = type == kes::BtnType::Increment || type == kes::BtnType::Decrement ? 100 : 123456;
            key.ParamB = type == kes::BtnType::SetConstant ? 0 : -7;
        }
        // Only an input-value key gets digit counts and a read address, with ReadUsed set to
        // match.
        if (type == kes::BtnType::InputValue) {
            key.IntDigits = 5;
            key.DecDigits = 1;
            key.Read.DevAddrCode = 0x4100;
            key.ReadUsed = 1;
        }
        // This runs after the value branch, so a ChangePage key ends with ParamA 3 whatever that
        // branch set.
        if (type == kes::BtnType::ChangePage)
            key.ParamA = 3;
    }
    // Two slots, matching the two the reader accepts (a slot index of 2 is refused). Slot 0 gets
    // KindWidth 0 and value 0; slot 1 gets 0x11 and 77, which the whole-page test reads back.
    for (int s = 0; s < 2; ++s) {
        PgSysRec& rec = page.PgSysRecs[s];
        rec.Ref.DevAddrCode = 0x300 + s;
        rec.KindWidth = s ? 0x11 : 0x00;
        rec.Value = s ? 77 : 0;
        rec.OnOffOrOperator = 1;
    }
    page.PgNumWrite.Ref.DevAddrCode = 0x4055;
}

class PgRoundTrip : public ::testing::Test, protected kes::test::PageFixture {
protected:
    // The encoder takes the fixture's main font, and FontExists answers true for every name, so
    // any font a record names counts as present.
    PgRoundTrip()
    {
        encodeEnv.MainFont = env->MainFont;
        encodeEnv.FontExists = [](const std::string&) { return true; };
    }

    // One object of the case's kind on page at (x, y) panel pixels.
    void Place(kes::PageData& target, const KindCase& c, int x, int y)
    {
        std::unique_ptr<TLxObj> obj = kes::NewPageObj(target, *env, *kes::KindOfCode(c.kind));
        // ASSERT_NE leaves only this helper on failure; gtest records the failure and the caller
        // goes on with the page unchanged.
        ASSERT_NE(obj, nullptr);
        c.setup(*obj);
        obj->BmpRePaint();
        // Positions are given in panel pixels and scaled by the target's zoom: (3, 5) at zoom 2
        // gives Left 6 and Top 10.
        obj->Left = x * target.Zoom;
        obj->Top = y * target.Zoom;
        kes::AttachObj(target, *env, std::move(obj), false);
    }

    kes::Bytes Encode(kes::PageData& source, int mode)
    {
        kes::Bytes out;
        kes::PgDataChx(source, out, 0, mode, &source.ObjList, encodeEnv);
        return out;
    }

    // Encodes source, reads it into a fresh page and encodes that: both streams match.
    void ExpectRoundTrip(kes::PageData& source)
    {
        // Each encoder mode is checked on its own pair of streams.
        for (int mode : {kes::kEncFile, kes::kEncMemory}) {
            SCOPED_TRACE("mode " + std::to_string(mode));
            const kes::Bytes first = Encode(source, mode);
            kes::PageData again;
            // The fresh page gets the source's zoom because the reader scales stored positions by
            // the page zoom, as a stored x of 128 read as Left 256 at zoom 2 shows.
            again.Zoom = source.Zoom;
            const kes::PgReadResult res = kes::PgDataToObj(again, *env, first, 0, first.size());
            ASSERT_TRUE(res.Ok()) << kes::DecodeErrorName(res.Error) << " at " << res.Position;
            // Ok() already rules out stepped-over records, and equal counts also rule out objects
            // dropped past the panel edge.
            ASSERT_EQ(again.ObjList.size(), source.ObjList.size());
            const kes::Bytes second = Encode(again, mode);
            // An empty string means every record matched; otherwise the message shows the first
            // differing record of each stream in hex.
            EXPECT_EQ(FirstDifference(first, second), "");
        }
    }

    kes::RecEncodeEnv encodeEnv;
};

TEST_F(PgRoundTrip, EveryKind)
{
    // Each case gets a fresh page at each zoom, so no case sees another's objects.
    for (const int zoom : {1, 2}) {
        for (const KindCase& c : KindCases()) {
            SCOPED_TRACE("kind " + std::to_string(c.kind) + ", zoom " + std::to_string(zoom));
            kes::PageData source;
            source.Zoom = zoom;
            Place(source, c, 3, 5);
            ExpectRoundTrip(source);
        }
    }
}

// The cases above cover every kind that is stored; a kind that is not leaves no bytes.
TEST_F(PgRoundTrip, EveryStoredKindHasACaseAndNoOtherWritesBytes)
{
    std::set<int> cased;
    for (const KindCase& c : KindCases())
        cased.insert(c.kind);
    // Having a case must match having a record form. Kinds with no record form are then appended
    // directly and must encode to nothing in both modes.
    for (const kes::ObjKind k : kes::AllObjKinds()) {
        SCOPED_TRACE(kes::KindFacts(k).ClassName);
        const bool stored = kes::KindFacts(k).Record != kes::RecordForm::None;
        EXPECT_EQ(cased.count(kes::KindCode(k)) != 0, stored);
        if (stored)
            continue;
        kes::PageData source;
        source.AppendObj(kes::NewPageObj(source, *env, k));
        for (int mode : {kes::kEncFile, kes::kEncMemory})
            EXPECT_TRUE(Encode(source, mode).empty()) << "mode " << mode;
    }
}

// A record of a kind with states that holds none: read, stored and read again it gives the same
// box and bytes, or it is not read at all and is named (the page keeps it whole until it is
// changed). A multi-state picture's stored box is its largest state picture's, empty with none:
// one of no state with any other box, as a multi-range picture's record retagged gives, could
// never be stored again.
TEST_F(PgRoundTrip, RecordsOfNoStateReadBackAsTheyAreOrNotAtAll)
{
    using kes::test::RecBuild;
    kes::PageData range;
    // A default multi-range picture (kind 4), encoded to give a genuine record to retag.
    Place(range, {4, [](TLxObj&) {}}, 3, 5);
    kes::Bytes retagged = Encode(range, kes::kEncFile);
    // The tag is a big-endian 16-bit value in bytes 0 and 1, so writing 6 to byte 1 turns tag 4
    // into tag 6 while the body stays a multi-range picture's.
    retagged[1] = 6; // its first bound's top byte (0) stands where the state count is kept
    struct Case {
        const char* name;
        kes::Bytes rec;
        bool read;
    };
    // Heads give left, top, right and bottom. (3, 5, 2, 4) has right and bottom one below left and
    // top, the empty box. (0, 0, 0xFFFF, 0xFFFF) is the same empty box at the panel corner, since
    // 0 - 1 in 16 bits is 0xFFFF.
    const Case cases[] = {
        {"a multi-range picture retagged as a multi-state picture", retagged, false},
        {"a multi-state picture of a box", RecBuild(6).Head(3, 5, 12, 9).Ref(0x1000).U8(0).U8(0).U8(0).Done(), false},
        {"a multi-state picture as stored", RecBuild(6).Head(3, 5, 2, 4).Ref(0x1000).U8(0).U8(0).U8(0).Done(), true},
        {"a multi-state picture at the panel's corner",
         RecBuild(6).Head(0, 0, 0xFFFF, 0xFFFF).Ref(0x1000).U8(0).U8(0).U8(0).Done(), true},
        {"a lamp", RecBuild(18).Head(3, 5, 22, 14).Ref(0x1000).Fill(8).U16(6).Text("Arial").Done(), true},
        {"a message text", RecBuild(12).Head(3, 5, 22, 14).Ref(0x1000).Fill(5).U16(6).Text("Arial").Done(), true},
        {"a button",
         RecBuild(13)
             .Head(3, 5, 22, 14)
             .Ref(0x200)
             .Ref(0xFFFFFFFF)
             .Ref(0xFFFFFFFF)
             .U8(0)
             .U8(0)
             .U8(255)
             .Fill(4)
             .Raw({1, 2, 2, 2, 2, 0, 2})
             .Fill(7)
             .U8(0)
             .Done(),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kes::PageData first;
        const kes::PgReadResult res = kes::PgDataToObj(first, *env, c.rec, 0, c.rec.size());
        // A record that must not read is named once, as BadContent, and leaves the page without an
        // object.
        if (!c.read) {
            ASSERT_EQ(res.Unread.size(), 1u);
            EXPECT_EQ(res.Unread[0].Error, kes::DecodeError::BadContent) << kes::DecodeErrorName(res.Unread[0].Error);
            EXPECT_TRUE(first.ObjList.empty());
            continue;
        }
        // Ok() is false when a record was stepped over even though Error stays None, so the
        // message names the Unread entry's error when there is one.
        ASSERT_TRUE(res.Ok()) << kes::DecodeErrorName(res.Unread.empty() ? res.Error : res.Unread[0].Error);
        ASSERT_EQ(first.ObjList.size(), 1u);
        const kes::Bytes stored = Encode(first, kes::kEncFile);
        kes::PageData again;
        ASSERT_TRUE(kes::PgDataToObj(again, *env, stored, 0, stored.size()).Ok());
        ASSERT_EQ(again.ObjList.size(), 1u);
        const TLxObj& a = *first.ObjList.front();
        const TLxObj& b = *again.ObjList.front();
        // The box must survive being stored and read again, and the stored record must equal the
        // input byte for byte.
        EXPECT_EQ(std::make_tuple(b.Left, b.Top, b.Width, b.Height), std::make_tuple(a.Left, a.Top, a.Width, a.Height));
        EXPECT_EQ(FirstDifference(stored, c.rec), "");
    }
}

TEST_F(PgRoundTrip, WholePageWithEverySetting)
{
    SetEverySetting(page);
    // Overlapping, and all inside the 128 x 64 panel (a reader cuts what passes its edge).
    int i = 0;
    for (const KindCase& c : KindCases()) {
        // The twenty cases are placed at x = 0, 3, ... up to 57 and y = 0 to 9, all within the 128
        // x 64 panel.
        Place(page, c, 3 * i, i % 10);
        ++i;
    }
    ExpectRoundTrip(page);

    // The settings came back field by field.
    kes::PageData again;
    // The field-by-field checks use the file mode only.
    const kes::Bytes stream = Encode(page, kes::kEncFile);
    ASSERT_TRUE(kes::PgDataToObj(again, *env, stream, 0, stream.size()).Ok());
    EXPECT_EQ(again.PgJmpList.size(), static_cast<std::size_t>(kMaxPgJumps));
    EXPECT_EQ(again.PgFunKeyUsed, page.PgFunKeyUsed);
    // The expected 123456 and 3 are what SetEverySetting gives a value-type key and a ChangePage
    // key, so these checks depend on the types BtnTypeOf assigns to keys 7 and 11.
    EXPECT_EQ(again.PgFunKeys[7].ParamA, 123456);
    EXPECT_EQ(again.PgFunKeys[11].ParamA, 3);
    // Slot 1's value of 77 and the page-number address must come back as set.
    EXPECT_EQ(again.PgSysRecs[1].Value, 77);
    EXPECT_EQ(again.PgNumWrite.Ref.DevAddrCode, 0x4055);
    EXPECT_EQ(again.PgHide.Hide, 1);
}

} // namespace
