// Objects and whole pages travel between pages through the clipboard unchanged: pasted
// objects carry the records they were copied with, and a page pasted whole stores the bytes
// of the page it was copied from. A block that does not hold what its count says (cut
// short, a lying count, another program's data under the format name) is refused and leaves
// the page, its history and the project untouched. Deleting frees the function keys the
// deleted objects held, cut is one undo step, and a paste that would not fit the panel
// memory adds nothing.
#include "editortest.h"

#include "app/editor/editclip.h"
#include "app/project/memimage.h"
#include "app/projectui/tlxtype.h"
#include "app/shell/tkhm_hosts.h"
#include "app/ui/msgtable.h"
#include "objects/tlxbtn.h"
#include "objects/tlxgetval.h"
#include "platform/codepage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QToolBar>

#include <functional>

namespace kes::test {
namespace {

class EditCmdTest : public EditorTest {
protected:
    // The records the memory encoder writes for objs (no page records).
    Bytes RecordsOf(TObjList objs)
    {
        Bytes out;
        const int n = PgDataChx(Page().Data(), out, 0, 2, &objs, Page().EncodeEnv());
        out.resize(static_cast<std::size_t>(n));
        return out;
    }
    Bytes Clipboard(const QString& format) const
    {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        if (!data || !data->hasFormat(format))
            return {};
        const QByteArray b = data->data(format);
        return Bytes(b.begin(), b.end());
    }
    static void PutOnClipboard(const QString& format, const Bytes& block)
    {
        auto* data = new QMimeData;
        data->setData(format,
                      QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size())));
        QApplication::clipboard()->setMimeData(data);
    }
    // Three objects of different kinds on the current page, the last one selected.
    void ThreeObjects()
    {
        ASSERT_NE(DrawWith("TbVal", At(2, 2), At(30, 12)), nullptr);
        ASSERT_NE(DrawWith("TbStTxt", At(40, 2), At(60, 12)), nullptr);
        ASSERT_NE(DrawWith("TbBtn", At(70, 20), At(100, 40)), nullptr);
        Trigger("tbPointTo");
    }
    // Settings of every kind in use on the current page, with addresses the controller has.
    void EverySetting()
    {
        THmPage& p = Page();
        PgJmpRec* jump = p.Data().AddPgJump(Main()->Doc());
        jump->Ref.DevAddrCode = Main()->LxType()->DefBitCode;
        jump->TargetPage = 1;
        p.Data().PgHide.Hide = 1;
        p.Data().PgNumWrite.Ref.DevAddrCode = Main()->LxType()->DefWordCode;
        p.Data().PgSysRecs[0].Ref.DevAddrCode = Main()->LxType()->DefBitCode;
        p.Data().PgFunKeys[2].ButtonType = kes::BtnType::SetOn;
        p.Data().PgFunKeys[2].Write.DevAddrCode = Main()->LxType()->DefBitCode;
        p.Data().PgFunKeyUsed[2] = 1;
        MainDoc().Modified = 1;
    }
    THmPage* NewPage()
    {
        Trigger("TbAddPg");
        return CurPage();
    }
    // One object drawn with tool from the page's top left to to, then selected by a click on it.
    void OneSelected(const char* tool, QPoint to)
    {
        ASSERT_NE(DrawWith(tool, At(2, 2), to), nullptr);
        Trigger("tbPointTo");
        Click(At(5, 5));
        ASSERT_EQ(Page().Data().SelList.size(), 1u);
    }
};

TEST_F(EditCmdTest, ObjectsCopiedOnOnePagePasteOnAnotherWithTheirRecords)
{
    NewProject();
    ASSERT_NO_FATAL_FAILURE(ThreeObjects());
    Trigger("MmSelAll");
    const TObjList copied = Page().Data().SelList;
    const Bytes records = RecordsOf(copied);
    const std::string where = ObjectsText();
    Trigger("MmCopy");
    EXPECT_EQ(Clipboard(Main()->PageHost().ClipFmtObjects()), MakeClipBlock(records));

    NewPage();
    ASSERT_TRUE(Page().Data().ObjList.empty());
    Trigger("MmPaste");
    ASSERT_EQ(Page().Data().ObjList.size(), 3u);
    EXPECT_EQ(RecordsOf(Page().Data().SelList), records) << "the same object records";
    EXPECT_EQ(ObjectsText(), where) << "at the places they were copied from";
    EXPECT_EQ(Page().Data().SelList, Page().Data().ObjList) << "the pasted objects are the selection";
    for (const TLxObj* o : Page().Data().ObjList)
        EXPECT_TRUE(o->Selected);
    EXPECT_EQ(Page().UndoList().size(), 1u);
    EXPECT_EQ(Main()->Doc().Modified, 1);

    // Pasted again: a second set on top, now the selection.
    Trigger("MmPaste");
    ASSERT_EQ(Page().Data().ObjList.size(), 6u);
    EXPECT_EQ(Page().Data().SelList, TObjList(Page().Data().ObjList.begin() + 3, Page().Data().ObjList.end()));
    EXPECT_FALSE(Page().Data().ObjList[0]->Selected);

    // Copying nothing puts the count alone.
    Click(At(150, 60));
    Page().PopCopyClick();
    EXPECT_EQ(Clipboard(Main()->PageHost().ClipFmtObjects()), (Bytes{0, 0, 0, 0}));
}

TEST_F(EditCmdTest, DeleteFreesKeysCutIsOneStepAndTheDotDeletes)
{
    NewProject();
    auto* b1 = dynamic_cast<TLxBtn*>(DrawWith("TbBtn", At(2, 2), At(30, 20)));
    auto* b2 = dynamic_cast<TLxBtn*>(DrawWith("TbBtn", At(40, 2), At(70, 20)));
    ASSERT_TRUE(b1 && b2);
    b1->RefKey = 3;
    b2->RefKey = 5;
    Page().Data().RecountBtnKeys();
    Trigger("tbPointTo");

    Click(At(5, 5));
    Trigger("MmDel");
    EXPECT_EQ(Page().Data().ObjList, TObjList{b2});
    EXPECT_EQ(Page().Data().ObjFunKeyUsed[3], 0) << "F3 is free for other objects";
    EXPECT_EQ(Page().Data().ObjFunKeyUsed[5], 1);
    EXPECT_TRUE(Page().Data().SelList.empty());

    Click(At(45, 5));
    const Bytes before = StoredPage();
    const std::size_t steps = Page().UndoList().size();
    Trigger("MmCut");
    EXPECT_TRUE(Page().Data().ObjList.empty());
    EXPECT_EQ(Page().Data().ObjFunKeyUsed[5], 0);
    EXPECT_EQ(Page().UndoList().size(), steps + 1) << "cut records one step";
    EXPECT_FALSE(Clipboard(Main()->PageHost().ClipFmtObjects()).empty());
    Trigger("MmUndo");
    EXPECT_EQ(StoredPage(), before);
    EXPECT_EQ(Page().Data().ObjFunKeyUsed[5], 1) << "the restored button holds its key again";

    // "." typed on the page deletes the selection.
    Click(At(45, 5));
    ASSERT_EQ(Page().Data().SelList.size(), 1u);
    QTest::keyClick(Canvas(), '.');
    EXPECT_TRUE(Page().Data().ObjList.empty());
}

// One command is one change of the project, however many steps it takes: the document announces
// it once and the window's command state, the page's part in it, is made once (a Cut copied,
// deleted, refreshed and marked the project four times each, a whole page pasted three times),
// by a menu item as by the page's own keys; a page added makes it once too.
TEST_F(EditCmdTest, ACommandRefreshesTheCommandStateOnce)
{
    NewProject();
    DocOps& ops = Main()->Ops();
    const struct {
        const char* name;
        std::function<void()> run;
        std::function<void()> before; // what the case needs first, not counted
    } cases[] = {
        {"cut", [this] { Trigger("MmCut"); }, {}},
        {"delete", [this] { Trigger("MmDel"); }, {}},
        {"delete by its key", [this] { QTest::keyClick(Canvas(), Qt::Key_Delete); }, {}},
        {"cut by its key", [this] { QTest::keyClick(Canvas(), Qt::Key_X, Qt::ControlModifier); }, {}},
        {"undo", [this] { Trigger("MmUndo"); }, {}},
        {"undo by its key", [this] { QTest::keyClick(Canvas(), Qt::Key_Z, Qt::ControlModifier); }, {}},
        {"paste", [this] { Trigger("MmPaste"); }, [this] { Trigger("MmCopy"); }},
        {"paste by its key", [this] { QTest::keyClick(Canvas(), Qt::Key_V, Qt::ControlModifier); },
         [this] { Trigger("MmCopy"); }},
        {"paste of a whole page", [this] { Trigger("MmPasteAll"); },
         [this] {
             Click(At(150, 60)); // a page is copied whole with nothing selected
             Trigger("MmCopyAll");
             Page().ClearPageObjs();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OneSelected("TbRect", At(30, 20)));
        if (c.before)
            c.before();
        const std::size_t objects = Page().Data().ObjList.size();
        const int announced = ops.Announcements();
        const int pageRefreshes = Page().StateRefreshes();
        const int mainRefreshes = Main()->CommandStateRefreshes();
        c.run();
        EXPECT_NE(Page().Data().ObjList.size(), objects) << "the command ran";
        EXPECT_EQ(ops.Announcements() - announced, 1);
        EXPECT_EQ(Page().StateRefreshes() - pageRefreshes, 1);
        EXPECT_EQ(Main()->CommandStateRefreshes() - mainRefreshes, 1);
        EXPECT_TRUE(Main()->Doc().Modified);
        EXPECT_FALSE(Main()->Doc().Compiled);
        Page().ClearPageObjs();
    }

    const int announced = ops.Announcements();
    const int mainRefreshes = Main()->CommandStateRefreshes();
    THmPage* first = &Page();
    Trigger("MmAddPg");
    ASSERT_NE(&Page(), first);
    EXPECT_EQ(Main()->Doc().PgDataList.size(), 2u);
    EXPECT_EQ(ops.Announcements() - announced, 1);
    EXPECT_EQ(Main()->CommandStateRefreshes() - mainRefreshes, 1);
    EXPECT_EQ(Page().StateRefreshes(), 1) << "the new page's state is made once";
}

// A gesture makes the command state once at most, one that changes little or nothing too: a click
// beside every object (with something selected before, and with nothing), and a page key whose
// command is not offered (nothing selected, nothing on the clipboard, no history), which changes
// nothing. Qt hands such a key to each parent of the page while none takes it.
TEST_F(EditCmdTest, AGestureThatChangesLittleMakesTheCommandStateOnceAtMost)
{
    NewProject();
    QApplication::clipboard()->clear();
    const struct {
        const char* name;
        std::function<void()> run;
        int states;
    } cases[] = {
        {"Ctrl+C", [this] { QTest::keyClick(Canvas(), Qt::Key_C, Qt::ControlModifier); }, 1},
        {"Ctrl+X", [this] { QTest::keyClick(Canvas(), Qt::Key_X, Qt::ControlModifier); }, 1},
        {"Ctrl+V", [this] { QTest::keyClick(Canvas(), Qt::Key_V, Qt::ControlModifier); }, 1},
        {"Delete", [this] { QTest::keyClick(Canvas(), Qt::Key_Delete); }, 1},
        {"Ctrl+Z", [this] { QTest::keyClick(Canvas(), Qt::Key_Z, Qt::ControlModifier); }, 1},
        {"a click beside every object with none selected", [this] { Click(At(150, 60)); }, 1},
        {"a figure tool chosen", [this] { Trigger("TbRect"); }, 1},
        {"a figure drawn", [this] { Drag(At(10, 10), At(30, 20)); }, 1},
        {"the pointer chosen", [this] { Trigger("tbPointTo"); }, 1},
        {"a click beside every object with one selected", [this] { Click(At(150, 60)); }, 1},
    };
    Canvas()->setFocus();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string objects = ObjectsText();
        const int states = Main()->CommandStateRefreshes();
        c.run();
        QApplication::processEvents();
        EXPECT_LE(Main()->CommandStateRefreshes() - states, c.states);
        if (std::string(c.name).find("drawn") == std::string::npos) {
            EXPECT_EQ(ObjectsText(), objects);
        }
    }
}

// A command that changes nothing the tool bars show sets none of their tools, whatever the kind
// selected: the text box's label, set to "Text Input" and then to "Graphic Input" at every making
// of the state for a picture, laid the position tool bar and the main window out again and
// painted them after every command.
TEST_F(EditCmdTest, ACommandThatChangesNoToolLaysNoToolBarOut)
{
    struct Requests : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            count += e->type() == QEvent::LayoutRequest ? 1 : 0;
            return false;
        }
    } requests;
    // What the drawing left to the event loop, some of it posted while the loop ran, done.
    const auto settle = [] {
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    };
    for (const char* tool : {"TbStBmp", "TbActBmp", "TbBtn", "TbStTxt"}) {
        SCOPED_TRACE(tool);
        NewProject();
        auto* bar = Main()->findChild<QToolBar*>(QStringLiteral("PosTooBar"));
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(DrawWith(tool, At(2, 2), At(30, 12)), nullptr);
        settle();
        bar->installEventFilter(&requests);
        requests.count = 0;
        const int states = Main()->CommandStateRefreshes();
        Trigger("MmMovTop");
        settle();
        bar->removeEventFilter(&requests);
        ASSERT_GE(Main()->CommandStateRefreshes() - states, 1);
        EXPECT_EQ(requests.count, 0);
    }
}

// A close and a new project are one change each: the window's command state is made once for
// the close, and for a new project once after the form asks (for the close before it, whose
// window the form stands over) and once for the project it made.
TEST_F(EditCmdTest, ACloseAndANewMakeTheCommandStateOnceEach)
{
    NewProject();
    int before = Main()->CommandStateRefreshes();
    Trigger("MmClosePrj");
    EXPECT_EQ(Main()->CommandStateRefreshes() - before, 1) << "close";
    EXPECT_FALSE(Main()->Action("MmClosePrj")->isEnabled());
    EXPECT_FALSE(Main()->Action("MmSave")->isEnabled());

    NewProject();
    int shownUnder = -1;
    prompt.onExec = [&](QDialog& d) {
        if (&d != Main()->LxType())
            return;
        shownUnder = Main()->CommandStateRefreshes() - before;
        Main()->LxType()->SelectMachineInBoxes(87);
        Main()->LxType()->FileName_Txt->setText(QStringLiteral("Next"));
        Main()->LxType()->OkBtnClick();
    };
    before = Main()->CommandStateRefreshes();
    Trigger("MmNew");
    prompt.onExec = nullptr;
    EXPECT_EQ(shownUnder, 1) << "the closed project's state, under the form";
    EXPECT_EQ(Main()->CommandStateRefreshes() - before, 2) << "new";
    EXPECT_TRUE(Main()->Action("MmClosePrj")->isEnabled());
    EXPECT_TRUE(Main()->Action("MmSave")->isEnabled());
    EXPECT_EQ(Main()->Doc().PrjName, "Next");
}

// The status bar's object panel tells of the object selected; once none is, it is empty and the
// commands on a selection are off, however the selection ended (a transfer lets it go too).
TEST_F(EditCmdTest, TheObjectPanelOfTheStatusBarEndsWithTheSelection)
{
    NewProject();
    const struct {
        const char* name;
        std::function<void()> end;
    } cases[] = {
        {"deleted", [this] { Trigger("MmDel"); }},
        {"deleted by its key", [this] { QTest::keyClick(Canvas(), Qt::Key_Delete); }},
        {"cut", [this] { Trigger("MmCut"); }},
        {"drawn no more (undone)", [this] { Trigger("MmUndo"); }},
        {"left by a click beside it", [this] { Click(At(150, 60)); }},
        {"let go for a download", [this] { Trigger("MmComWrt"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OneSelected("TbRect", At(30, 20)));
        EXPECT_FALSE(Main()->StatusText(1).isEmpty());
        c.end();
        EXPECT_TRUE(Page().Data().SelList.empty());
        EXPECT_EQ(Main()->StatusText(1).toStdString(), "");
        // Nor do the commands on a selection stay offered.
        EXPECT_FALSE(Main()->Action("MmCopy")->isEnabled());
        EXPECT_FALSE(Main()->Action("MmDel")->isEnabled());
        Page().ClearPageObjs();
    }
}

TEST_F(EditCmdTest, AWholePageCopiedAndPastedStoresTheSameBytes)
{
    NewProject();
    ASSERT_NO_FATAL_FAILURE(ThreeObjects());
    EverySetting();
    const Bytes source = StoredPage();
    Click(At(150, 60)); // a whole page is copied with nothing selected
    Trigger("MmCopyAll");
    EXPECT_EQ(Clipboard(Main()->PageHost().ClipFmtPage()), MakeClipBlock(source));
    EXPECT_TRUE(Clipboard(Main()->PageHost().ClipFmtObjects()).empty()) << "the page block replaces the clipboard";

    // Into an empty page: no question.
    NewPage();
    Page().PgSetMenuChecks();
    Trigger("MmPasteAll");
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(StoredPage(), source);
    EXPECT_EQ(Page().UndoList().size(), 1u);
    EXPECT_EQ(Page().Data().PgHide.Hide, 1);
    EXPECT_TRUE(Main()->Action("MmHide")->isChecked()) << "the page is shown with its settings";

    // Into a page that holds something: asked; No keeps it, Yes replaces it.
    prompt.answers = {Answer::No};
    Page().MmPasteAllClick();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0], Msg(205));
    EXPECT_EQ(StoredPage(), source);
    EXPECT_EQ(Page().UndoList().size(), 1u) << "nothing pasted, no step";
    prompt.answers = {Answer::Yes};
    Page().MmPasteAllClick();
    EXPECT_EQ(StoredPage(), source) << "replaced, not added to";
    EXPECT_EQ(Page().UndoList().size(), 2u);
    Trigger("MmUndo");
    EXPECT_EQ(StoredPage(), source);
}

TEST_F(EditCmdTest, PageSettingsAloneMakeThePasteAskAndYesReplacesThem)
{
    NewProject();
    Page().Data().AddPgJump(Main()->Doc())->TargetPage = 7;
    Page().Data().AddPgJump(Main()->Doc())->TargetPage = 8;
    Trigger("MmCopyAll");

    NewPage();
    Page().Data().AddPgJump(Main()->Doc())->TargetPage = 3;
    // The menus' check marks were not refreshed since: the page itself says it is in use.
    ASSERT_FALSE(Main()->Action("MmPgJump")->isChecked());
    prompt.answers = {Answer::Yes};
    Trigger("MmPasteAll");
    EXPECT_EQ(prompt.shown.size(), 1u);
    ASSERT_EQ(Page().Data().PgJmpList.size(), 2u) << "the old jump is gone";
    EXPECT_EQ(Page().Data().PgJmpList[0].TargetPage, 7);
    EXPECT_EQ(Page().Data().PgJmpList[1].TargetPage, 8);
}

TEST_F(EditCmdTest, MalformedBlocksAreRefusedAndChangeNothing)
{
    NewProject();
    ASSERT_NO_FATAL_FAILURE(ThreeObjects());
    EverySetting();
    MainDoc().Modified = 0;
    const Bytes page = StoredPage();
    const std::size_t steps = Page().UndoList().size();

    Bytes overlong(4 + 14);
    PutU32le(overlong, 0, 14);
    PutU16be(overlong, 4, 2);
    PutU16be(overlong, 6, 200); // claims 200 bytes, 14 are there
    Bytes shortObject(4 + 8);
    PutU32le(shortObject, 0, 8);
    PutU16be(shortObject, 4, 2);
    PutU16be(shortObject, 6, 8); // a value display of its record head alone
    Bytes lyingCount = MakeClipBlock(page);
    PutU32le(lyingCount, 0, static_cast<std::uint32_t>(page.size() + 100));
    Bytes cutShort = MakeClipBlock(page);
    cutShort.resize(cutShort.size() - 3);
    const std::string foreign = "<html><body>copied text</body></html>";
    const struct {
        const char* name;
        Bytes block;
    } cases[] = {
        {"truncated count", {7, 0}},
        {"lying count", lyingCount},
        {"block cut short", cutShort},
        {"record past the end", overlong},
        {"object shorter than its header", shortObject},
        {"foreign data", Bytes(foreign.begin(), foreign.end())},
    };
    for (const auto& c : cases) {
        for (const bool whole : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (whole ? " as a page" : " as objects"));
            PutOnClipboard(whole ? Main()->PageHost().ClipFmtPage() : Main()->PageHost().ClipFmtObjects(), c.block);
            // Were the page's "replace?" asked, Yes would clear it: the block is checked first.
            prompt.answers = {Answer::Yes};
            prompt.shown.clear();
            if (whole)
                Page().MmPasteAllClick();
            else
                Page().PopPasteClick();
            EXPECT_EQ(Page().Data().ObjList.size(), 3u);
            EXPECT_EQ(Page().UndoList().size(), steps);
            if (whole) {
                ASSERT_EQ(prompt.shown.size(), 1u) << "a message, no question";
                EXPECT_TRUE(prompt.shown[0].startsWith(Msg(489))) << prompt.shown[0].toStdString();
            } else {
                EXPECT_TRUE(prompt.shown.empty()) << "nothing asked";
            }
            EXPECT_EQ(StoredPage(), page);
            EXPECT_EQ(Page().Data().Pasting, 0);
            EXPECT_EQ(Main()->Doc().Modified, 0);
            MainDoc().Modified = 0;
        }
    }
}

TEST_F(EditCmdTest, PastesThatPassThePanelMemoryAddNothing)
{
    NewProject();
    ASSERT_NO_FATAL_FAILURE(ThreeObjects());
    const Bytes objects = MakeClipBlock(RecordsOf(Page().Data().ObjList));
    Click(At(150, 60));
    Page().MmCopyAllClick();
    ASSERT_FALSE(Clipboard(Main()->PageHost().ClipFmtPage()).empty());

    NewPage();
    // The object data area holds the header and the pages stored so far, and a few bytes more.
    std::int64_t used = BuildHeaderImage(MainDoc());
    for (const auto& rec : Main()->Doc().PgDataList)
        used += static_cast<std::int64_t>(rec->Data.size());
    MainDoc().ObjDataAddrEnd = MainDoc().ObjDataAddr + static_cast<std::int32_t>(used) + 10;
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "page" : "objects");
        prompt.shown.clear();
        if (whole) {
            Page().MmPasteAllClick();
        } else {
            PutOnClipboard(Main()->PageHost().ClipFmtObjects(), objects);
            Page().PopPasteClick();
        }
        EXPECT_TRUE(Page().Data().ObjList.empty());
        EXPECT_TRUE(Page().UndoList().empty()) << "a refused paste records no step";
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0], Msg(26));
    }
}

TEST_F(EditCmdTest, APasteCountsTheRoomFromTheRecordsAndStoresNothingToMeasureIt)
{
    // A paste fits when the header, the other pages as stored, the open page as it would store
    // and the pasted records fit the object data area. The open page's size is counted from its
    // records, so a change made since its last store stays out of its record; a page whose store
    // keeps other bytes than its objects' records (kept as it was read, or its settings alone)
    // is stored and measured.
    struct Case {
        const char* name;
        bool keptAsRead;
        bool noObjects;
    };
    const Case cases[] = {
        {"objects moved since the store", false, false},
        {"a page kept as it was read", true, false},
        {"settings and no objects", false, true},
    };
    for (const Case& c : cases) {
        for (const int off : {0, -1}) {
            SCOPED_TRACE(std::string(c.name) + (off ? ", a byte short" : ", room exactly"));
            MainDoc().Modified = 0;
            NewProject();
            ASSERT_NO_FATAL_FAILURE(ThreeObjects());
            const Bytes records = RecordsOf({Page().Data().ObjList.front()});
            PutOnClipboard(Main()->PageHost().ClipFmtObjects(), MakeClipBlock(records));
            if (c.noObjects) {
                DeleteObjs(TObjList(Page().Data().ObjList));
                EverySetting();
            }
            if (c.keptAsRead) {
                Trigger("TbAddPg");
                Bytes& rec = Main()->Doc().PgDataList[0]->Data;
                const Bytes cut = {0x00, 0x02, 0xFF, 0xFF, 0x00, 0x00}; // a record past the end
                rec.insert(rec.end(), cut.begin(), cut.end());
                Trigger("TbPrePg");
                ASSERT_EQ(Page().Data().PgIndex, 0);
            } else if (!c.noObjects) {
                Click(At(85, 30));
                Key(Qt::Key_Right);
            }
            MainDoc().Modified = 1;
            const Bytes stored = Main()->Doc().PgDataList[0]->Data;
            // What the page would store: as it was read, else its records in their stored form.
            Bytes would = stored;
            if (!c.keptAsRead) {
                would.clear();
                const int n = PgDataChx(Page().Data(), would, 0, kEncFile, &Page().Data().ObjList, Page().EncodeEnv());
                would.resize(static_cast<std::size_t>(n));
                ASSERT_NE(would, stored) << "the page changed since its store";
            }
            std::int64_t area = BuildHeaderImage(MainDoc());
            for (std::size_t p = 1; p < Main()->Doc().PgDataList.size(); ++p)
                area += Main()->Doc().PgDataList[p]->Length();
            area += static_cast<std::int64_t>(would.size() + records.size()) + off;
            MainDoc().ObjDataAddrEnd = MainDoc().ObjDataAddr + static_cast<std::int32_t>(area);
            const std::size_t objects = Page().Data().ObjList.size();
            prompt.shown.clear();
            Page().PopPasteClick();
            EXPECT_EQ(Page().Data().ObjList.size(), objects + (off == 0 ? 1 : 0));
            EXPECT_EQ(prompt.shown, off == 0 ? std::vector<QString>{} : std::vector<QString>{Msg(26)});
            if (!c.keptAsRead && !c.noObjects) {
                EXPECT_EQ(Main()->Doc().PgDataList[0]->Data, stored) << "the page was stored to measure the room";
            }
        }
    }
}

TEST_F(EditCmdTest, PastedObjectsAreFittedToTheirNewPage)
{
    NewProject();
    auto* entry = dynamic_cast<TLxGetVal*>(DrawWith("TbInputVal", At(2, 2), At(30, 12)));
    auto* btn = dynamic_cast<TLxBtn*>(DrawWith("TbBtn", At(40, 2), At(70, 20)));
    ASSERT_TRUE(entry && btn);
    entry->RefKey = 1;
    entry->UserLevel = 255;
    btn->BtnType = kes::BtnType::SetOn;
    btn->UserLevel = 255;
    Trigger("MmSelAll");
    Trigger("MmCopy");

    // The new page has a button of its own on F1.
    NewPage();
    auto* own = dynamic_cast<TLxBtn*>(DrawWith("TbBtn", At(100, 40), At(120, 60)));
    ASSERT_NE(own, nullptr);
    own->RefKey = 1;
    Page().Data().RecountBtnKeys();
    Trigger("MmPaste");
    ASSERT_EQ(Page().Data().ObjList.size(), 3u);
    auto* pastedEntry = dynamic_cast<TLxGetVal*>(Page().Data().ObjList[1]);
    auto* pastedBtn = dynamic_cast<TLxBtn*>(Page().Data().ObjList[2]);
    ASSERT_TRUE(pastedEntry && pastedBtn);
    EXPECT_EQ(pastedEntry->RefKey, 255) << "F1 is taken on this page";
    EXPECT_EQ(own->RefKey, 1);
    EXPECT_EQ(pastedEntry->UserLevel, 0);
    EXPECT_EQ(pastedBtn->UserLevel, 0);
    EXPECT_EQ(pastedBtn->PrintText, QStringToAnsi(Main()->Action("MmBtn")->text() + "[" + Msg(229) + "]"));
}

// The page popup's shortcuts act on the page that has the keys, Ctrl+Alt+Z (redo) among
// them, which no main-window item carries.
TEST_F(EditCmdTest, ThePopupShortcutsWorkOnThePage)
{
    using Check = std::function<void()>;
    struct Case {
        const char* item;
        QKeyCombination keys;
        Check before; // run on a page with one object, drawn and selected
        Check after;
    };
    const auto none = [this] { EXPECT_TRUE(Page().Data().ObjList.empty()); };
    const auto nothing = [] {};
    const Case cases[] = {
        {"PopUndo", Qt::CTRL | Qt::Key_Z, nothing,
         [this] {
             EXPECT_TRUE(Page().Data().ObjList.empty());
             EXPECT_EQ(Page().RedoList().size(), 1u);
         }},
        {"PopRedo", Qt::CTRL | Qt::ALT | Qt::Key_Z,
         [this] {
             Trigger("MmUndo");
             ASSERT_TRUE(Page().Data().ObjList.empty());
         },
         [this] {
             EXPECT_EQ(Page().Data().ObjList.size(), 1u) << "redone";
             EXPECT_TRUE(Page().RedoList().empty());
         }},
        {"PopDel", QKeyCombination(Qt::Key_Delete), nothing, none},
        {"PopCut", Qt::CTRL | Qt::Key_X, nothing,
         [this] {
             EXPECT_TRUE(Page().Data().ObjList.empty());
             EXPECT_FALSE(Clipboard(Main()->PageHost().ClipFmtObjects()).empty());
         }},
        {"PopCopy", Qt::CTRL | Qt::Key_C, nothing,
         [this] {
             EXPECT_EQ(Page().Data().ObjList.size(), 1u);
             EXPECT_FALSE(Clipboard(Main()->PageHost().ClipFmtObjects()).empty());
         }},
        {"PopPaste", Qt::CTRL | Qt::Key_V, [this] { Trigger("MmCopy"); },
         [this] { EXPECT_EQ(Page().Data().ObjList.size(), 2u); }},
    };
    NewProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QApplication::clipboard()->clear();
        NewPage();
        ASSERT_NO_FATAL_FAILURE(OneSelected("TbVal", At(30, 12)));
        EXPECT_EQ(Page().Pop(c.item)->shortcut(), QKeySequence(c.keys)) << "the popup item shows the keys";
        c.before();
        QTest::keyClick(Canvas(), c.keys.key(), c.keys.keyboardModifiers());
        c.after();
    }
}

} // namespace
} // namespace kes::test
