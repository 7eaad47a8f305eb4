// The page list: inserting, deleting and moving pages keeps every record and says where each
// open page went, and a change of the pages is one of the project; the dialog asks before
// deleting or moving and renumbers its items.
#include "../shell/shellfixture.h"
#include "recordingpages.h"

#include "app/editor/pageeditor.h"
#include "app/project/docops.h"
#include "app/projectui/tpglistfrm.h"
#include "app/shell/startup.h"
#include "app/shell/tkhm.h"
#include "app/shell/tkhm_hosts.h"
#include "app/ui/msgtable.h"

#include <QLineEdit>

namespace kes::test {
namespace {

// Each test starts from a document holding five pages titled A to E, made by FivePages and read
// back in order by Titles. The Operations cases call the free page functions directly and compare
// the renumbering each returns. The DocOps cases register a listener to see which changes are
// reported and whether the Modified and Compiled flags flip. The PageListDialog fixture starts the
// main shell with scripted prompt and screen stubs, loads the five pages, wraps the page editor in
// RecordingPages to capture every renumbering, and opens TPgListFrm. Its tests press buttons or
// end drags and then check the list items, the selection and the recorded maps.
std::vector<std::string> Titles(const ProjectDoc& doc)
{
    std::vector<std::string> t;
    for (const auto& p : doc.PgDataList)
        t.push_back(p->Title);
    return t;
}

// Clears any pages already in the document first, so every test starts with exactly five pages.
void FivePages(ProjectDoc& doc)
{
    doc.PgDataList.clear();
    for (const char* t : {"A", "B", "C", "D", "E"}) {
        doc.PgDataList.push_back(std::make_unique<PgDataStr>());
        doc.PgDataList.back()->Title = t;
    }
}

TEST(PageList, Operations)
{
    struct Case {
        const char* name;
        std::function<PageRenumbering(ProjectDoc&)> op;
        std::vector<std::string> titles;
        // Indexed by a page's old position, holding its new position or -1 when deleted; for
        // example, moving page 4 to 1 gives {0, 2, 3, 4, 1}.
        PageRenumbering map;
    };
    const Case cases[] = {
        {"insert before 0",
         [](ProjectDoc& d) { return InsertPage(d, 0); },
         {"", "A", "B", "C", "D", "E"},
         {1, 2, 3, 4, 5}},
        {"insert at the end",
         [](ProjectDoc& d) { return InsertPage(d, 9); },
         {"A", "B", "C", "D", "E", ""},
         {0, 1, 2, 3, 4}},
        {"delete the middle", [](ProjectDoc& d) { return DeletePage(d, 2); }, {"A", "B", "D", "E"}, {0, 1, -1, 2, 3}},
        {"delete the last", [](ProjectDoc& d) { return DeletePage(d, 4); }, {"A", "B", "C", "D"}, {0, 1, 2, 3, -1}},
        {"move 4 up to 1", [](ProjectDoc& d) { return MovePage(d, 4, 1); }, {"A", "E", "B", "C", "D"}, {0, 2, 3, 4, 1}},
        {"move 1 down to 3",
         [](ProjectDoc& d) { return MovePage(d, 1, 3); },
         {"A", "C", "D", "B", "E"},
         {0, 3, 1, 2, 4}},
        {"move onto itself",
         [](ProjectDoc& d) { return MovePage(d, 2, 2); },
         {"A", "B", "C", "D", "E"},
         {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        ProjectDoc doc;
        FivePages(doc);
        EXPECT_EQ(c.op(doc), c.map) << c.name;
        EXPECT_EQ(Titles(doc), c.titles) << c.name;
    }
    // Item text is the page index, a colon, then the title.
    EXPECT_EQ(PageItemText(0, "Main"), "0:Main");
}

// Through the document's operations a page that came, went, moved or took a title is a change of
// the project, told as what it changed; an operation that found no page to act on changes nothing.
TEST(PageList, AnOperationThatChangedThePagesMarksTheProject)
{
    struct Case {
        const char* name;
        std::function<void(DocOps&)> op;
        bool changed;
        DocChange what;
    };
    const Case cases[] = {
        {"insert", [](DocOps& o) { o.InsertPage(2); }, true, DocChange::Pages},
        {"delete", [](DocOps& o) { o.DeletePage(2); }, true, DocChange::Pages},
        {"delete past the end", [](DocOps& o) { o.DeletePage(5); }, false, DocChange::Pages},
        {"move", [](DocOps& o) { o.MovePage(4, 1); }, true, DocChange::Pages},
        {"move onto itself", [](DocOps& o) { o.MovePage(2, 2); }, false, DocChange::Pages},
        {"retitle", [](DocOps& o) { o.RetitlePage(1, "Main"); }, true, DocChange::Titles},
        {"retitle past the end", [](DocOps& o) { o.RetitlePage(5, "Main"); }, false, DocChange::Titles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectDoc doc;
        FivePages(doc);
        DocOps ops(doc);
        // Sets Compiled first, so a case that changes the pages shows it cleared from 1 to 0.
        ops.MarkCompiled();
        struct Heard : DocListener {
            std::vector<DocChanges> told;
            void DocChanged(DocChanges what) override { told.push_back(what); }
        } heard;
        // Registered after MarkCompiled, so heard records only the change made by the operation.
        ops.Listen(heard);
        c.op(ops);
        EXPECT_EQ(doc.Modified, c.changed ? 1 : 0);
        EXPECT_EQ(doc.Compiled, c.changed ? 0 : 1);
        ASSERT_EQ(heard.told.size(), c.changed ? 1u : 0u);
        if (c.changed) {
            EXPECT_TRUE(heard.told[0].Has(c.what));
        }
        // Detaches heard before it and ops leave scope at the end of the iteration.
        ops.Unlisten(heard);
    }
    // A DocOps with no listener and no MarkCompiled still applies the retitle to the document.
    ProjectDoc doc;
    FivePages(doc);
    DocOps ops(doc);
    ops.RetitlePage(1, "Main");
    EXPECT_EQ(doc.PgDataList[1]->Title, "Main");
}

class PageListDialog : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        StartupOptions o;
        o.splashMillis = 0;
        o.prompt = &prompt;
        o.screen = &screen;
        StartMain(NewDoc(), o);
        // Runs after StartMain, so the dialog opened below lists pages A to E.
        FivePages(MainDoc());
        // Each renumbering the dialog sends to the page editor is recorded in maps, which Maps()
        // exposes.
        pages = std::make_unique<RecordingPages>(Main()->PageEd());
        form = new TPgListFrm(Main()->ProjectHost(), *pages);
        form->FormShow();
    }
    void TearDown() override
    {
        delete form;
        // Clears the change mark left by the test, so FormClose finds the project unchanged.
        MainDoc().Modified = 0;
        Main()->FormClose();
        ShutDownMain();
        ShellFixture::TearDown();
    }
    std::vector<std::string> Items() const
    {
        std::vector<std::string> items;
        for (int i = 0; i < form->PgListBx->count(); ++i)
            items.push_back(form->PgListBx->item(i)->text().toStdString());
        return items;
    }
    TPgListFrm* form = nullptr;
    std::unique_ptr<RecordingPages> pages;
    const std::vector<std::vector<int>>& Maps() const { return pages->maps; }
};

TEST_F(PageListDialog, DeleteAsksFirst)
{
    form->PgListBx->setCurrentRow(4);
    prompt.answers = {Answer::No};
    // The answer No leaves all five pages in place and produces no renumbering.
    form->DelBtnClick();
    EXPECT_EQ(Main()->Doc().PgDataList.size(), 5u);
    EXPECT_TRUE(Maps().empty());
    prompt.answers = {Answer::Yes};
    form->DelBtnClick();
    EXPECT_EQ(Items(), (std::vector<std::string>{"0:A", "1:B", "2:C", "3:D"}));
    // After the last row is deleted, the selection moves to the new last row, 3.
    EXPECT_EQ(form->PgListBx->currentRow(), 3);
    EXPECT_EQ(prompt.shown.back(), Msg(72));
    ASSERT_EQ(Maps().size(), 1u);
}

TEST_F(PageListDialog, DragMovesAfterConfirmation)
{
    form->PgListBx->setCurrentRow(4);
    // The drag starts from the selected row, 4.
    form->PgListBxStartDrag();
    prompt.answers = {Answer::No};
    form->PgListBxEndDrag(1);
    EXPECT_EQ(Items()[1], "1:B");
    // A refused move keeps both the order and the selection.
    EXPECT_EQ(form->PgListBx->currentRow(), 4);
    prompt.answers = {Answer::Yes};
    form->PgListBxEndDrag(1);
    EXPECT_EQ(Items(), (std::vector<std::string>{"0:A", "1:E", "2:B", "3:C", "4:D"}));
    // The selection follows the moved page to row 1, and the title field shows its title, E.
    EXPECT_EQ(form->PgListBx->currentRow(), 1);
    EXPECT_EQ(form->PgTitleTxt->text(), QStringLiteral("E"));
    ASSERT_EQ(Maps().size(), 1u);
    EXPECT_EQ(Maps()[0], (std::vector<int>{0, 2, 3, 4, 1}));
    // A drag ending where it started asks nothing.
    prompt.shown.clear();
    // This drag starts from row 1, which is now selected, and ends on the same row.
    form->PgListBxStartDrag();
    form->PgListBxEndDrag(1);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(PageListDialog, InsertAndRetitle)
{
    form->PgListBx->setCurrentRow(0);
    // Inserting at row 0 puts an untitled page first and shifts A down to row 1.
    form->InsBtnClick();
    EXPECT_EQ(Items().front(), "0:");
    EXPECT_EQ(Items()[1], "1:A");
    EXPECT_EQ(Main()->Doc().PgDataList.size(), 6u);
    form->PgListBx->setCurrentRow(2);
    form->PgTitleTxt->setText(QStringLiteral("Alarms"));
    // Cleared so the check below shows that the retitle itself marked the project.
    MainDoc().Modified = 0;
    // The key-up handler copies the field's text into the selected page and its list item.
    form->PgTitleTxtKeyUp();
    EXPECT_EQ(Items()[2], "2:Alarms");
    EXPECT_EQ(Main()->Doc().PgDataList[2]->Title, "Alarms");
    EXPECT_EQ(Main()->Doc().Modified, 1);
}

} // namespace
} // namespace kes::test
