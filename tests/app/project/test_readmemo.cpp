// What reading a page back found is kept with the page and spares the next read the decoding
// of what it already read whole, and changes nothing of what that read finds: a page read back
// after any change of its bytes reads to exactly what a walk of its own gives (where it
// stopped, every record it stepped over, the objects counted), and the walks of one command
// that share the decoder library read as walks that bind their own.
#include "tests/app/project/test_pgread_env.h"
#include "tests/decoder/recbuild.h"

#include "objects/objkind.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kes::Bytes;
using kes::DecodeError;
using kes::test::Concat;
using kes::test::RecBuild;

// A value display of 8 x 8 dots at (x, y).
Bytes ValueDisplay(std::uint16_t x, std::uint16_t y)
{
    return RecBuild(2).Head(x, y, x + 7, y + 7).Ref(0x4000).Raw({0, 0, 5, 0, 0, 0, 0, 2}).Done();
}

// The same with its body cut off after the reference: framed, but it does not read.
Bytes ValueDisplayCutShort(std::uint16_t x, std::uint16_t y)
{
    return RecBuild(2).Head(x, y, x + 7, y + 7).Ref(0x4000).Done();
}

// The same with a box wider than any panel: as long as it, and it does not read.
Bytes ValueDisplayTooWide(std::uint16_t x, std::uint16_t y)
{
    return RecBuild(2).Head(x, y, x + 4000, y + 7).Ref(0x4000).Raw({0, 0, 5, 0, 0, 0, 0, 2}).Done();
}

Bytes Jump(std::uint16_t target) { return RecBuild(kTagPgJmp).Ref(0x200).U8(0).U8(0).U16(target).U8(1).Done(); }

// A page number, whose reader takes its header alone: the record inner, inside its stored
// length, is walked as a record of its own.
Bytes PageNumberHolding(const Bytes& inner)
{
    Bytes out = RecBuild(kes::KindCode(kes::ObjKind::LxPage)).Head(90, 2, 97, 9).Fill(inner.size()).Done();
    std::copy(inner.begin(), inner.end(), out.end() - static_cast<std::ptrdiff_t>(inner.size()));
    return out;
}

// Every field a read tells, as text, for one comparison that names what differs.
std::string Told(const kes::PgReadResult& r)
{
    std::string s = std::string(kes::DecodeErrorName(r.Error)) + " at " + std::to_string(r.Position) + ", " +
                    std::to_string(r.Objects) + " objects, " + std::to_string(r.Skipped) + " skipped;";
    for (const kes::UnreadRecord& u : r.Unread)
        s += " unread " + std::to_string(u.Tag) + " at " + std::to_string(u.Position) + " (" + std::to_string(u.Left) +
             "," + std::to_string(u.Top) + ") " + kes::DecodeErrorName(u.Error) + ";";
    return s;
}

class ReadMemo : public ::testing::Test, protected kes::test::PageFixture {
protected:
    // A walk of its own over bytes, as a read-back walks: nothing put anywhere.
    std::string Fresh(const Bytes& bytes, bool screen = false)
    {
        kes::PageEnv walk = *env;
        walk.ReadOnly = true;
        kes::PageData trial;
        return Told(screen ? kes::ScreenDataToObj(trial, walk, bytes, 0, bytes.size(), false, &kes::ScreenKind)
                           : kes::PgDataToObj(trial, walk, bytes, 0, bytes.size()));
    }
};

TEST_F(ReadMemo, APageReadAfterAnyChangeOfItsBytesReadsAsAWalkOfItsOwn)
{
    const Bytes a = ValueDisplay(1, 1);
    const Bytes b = ValueDisplay(20, 8);
    const Bytes c = ValueDisplay(40, 16);
    const Bytes number = PageNumberHolding(ValueDisplay(60, 30));
    const Bytes page = Concat({Jump(3), a, b, number, c});
    struct Case {
        const char* name;
        Bytes now;
    } const cases[] = {
        {"the same bytes", page},
        {"an object moved", Concat({Jump(3), a, ValueDisplay(21, 8), number, c})},
        {"an object that no longer reads", Concat({Jump(3), a, ValueDisplayCutShort(20, 8), number, c})},
        {"an object that no longer reads, as long as it was",
         Concat({Jump(3), a, ValueDisplayTooWide(20, 8), number, c})},
        {"the objects in another order", Concat({Jump(3), c, number, b, a})},
        {"an object taken away", Concat({Jump(3), a, number, c})},
        {"an object twice", Concat({Jump(3), a, b, number, c, a})},
        // Read in part before, it is walked into again: the record it holds is counted.
        {"an object added after the page number", Concat({page, ValueDisplay(100, 50)})},
        {"the page number holding a record that does not read",
         Concat({Jump(3), a, b, PageNumberHolding(ValueDisplayCutShort(60, 30)), c})},
        {"a setting changed", Concat({Jump(4), a, b, number, c})},
        {"the last object cut off", Bytes(page.begin(), page.end() - 3)},
        {"nothing", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PgDataStr rec;
        rec.Data = page;
        ASSERT_EQ(Told(kes::ReadBackPage(rec, *env)), Fresh(page));
        rec.Data = k.now;
        EXPECT_EQ(Told(kes::ReadBackPage(rec, *env)), Fresh(k.now));
        // And back: the bytes read first, read after others.
        rec.Data = page;
        EXPECT_EQ(Told(kes::ReadBackPage(rec, *env)), Fresh(page));
    }

    // A screen's walk takes nothing of a page's read of the same bytes, nor a page's of a screen's.
    kes::ReadMemo memo;
    kes::PageData trial;
    const Bytes screen = Concat({Jump(3), a, RecBuild(kes::KindCode(kes::ObjKind::StTxt)).Head(0, 0, 7, 7).Done()});
    kes::ReadBackPage(memo, trial, *env, screen);
    EXPECT_EQ(Told(kes::ReadBackScreen(memo, trial, *env, screen)), Fresh(screen, true));
    EXPECT_EQ(Told(kes::ReadBackPage(memo, trial, *env, screen)), Fresh(screen));
}

TEST_F(ReadMemo, WalksSharingOneBindingReadAsWalksBindingTheirOwn)
{
    const Bytes page = Concat({Jump(3), ValueDisplay(1, 1)});
    const Bytes broken = Concat({ValueDisplayCutShort(1, 1), ValueDisplay(20, 8)});

    // No library where it is looked for: each walk says so, and nothing is kept of it.
    kes::DecoderBinding missing;
    env->Binding = &missing;
    env->LibraryPath = std::string(KES_BIN_DIR) + "/missing/libMorvik.so";
    PgDataStr rec;
    rec.Data = page;
    for (int i = 0; i < 2; ++i) {
        const kes::PgReadResult r = kes::ReadBackPage(rec, *env);
        EXPECT_EQ(r.Error, DecodeError::LibraryMissing);
        EXPECT_FALSE(r.Detail.empty());
    }
    EXPECT_EQ(missing.Bound(env->LibraryPath), nullptr);

    // Found: bound once, for every walk of the command, which reads each page as its own would.
    kes::DecoderBinding found;
    env->Binding = &found;
    env->LibraryPath.clear();
    EXPECT_EQ(Told(kes::ReadBackPage(rec, *env)), Fresh(page));
    PgDataStr other;
    other.Data = broken;
    EXPECT_EQ(Told(kes::ReadBackPage(other, *env)), Fresh(broken));
    const kes::MorvikLib* bound = found.Bound({});
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(found.Bound({}), bound);
    kes::PageData pasted;
    EXPECT_TRUE(kes::PastePgData(pasted, *env, page, 0, page.size()).Ok());
    EXPECT_EQ(pasted.ObjList.size(), 1u);
}

} // namespace
