// The page window's life: creation, activation (the stored page decoded into live objects),
// forced deactivation (stored back, frozen to its picture, objects freed), closing, sizing
// by zoom, painting of the objects, the grid and the outlines, and the page popup menu.
#include "app/editor/thmpage.h"

#include "app/dialogs/formrunner.h"
#include "app/dialogs/objdialogs.h"
#include "app/editor/kindtools.h"
#include "app/editor/pagecanvas.h"
#include "app/editor/pageeditor.h"
#include "app/editor/pagehost.h"
#include "app/inspector/tdlgprop.h"
#include "app/model/lxtypecore.h"
#include "app/project/memimage.h"
#include "app/project/pgread.h"
#include "app/project/prjcheck.h"
#include "app/ui/commandpanel.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"
#include "platform/codepage.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMsgLinkedRecordsFull = 299; // more than 68 device-linked records

} // namespace

QString kes::PageCaption(int index, const std::string& title)
{
    constexpr qsizetype kMaxShownTitle = 256;
    QString shown = kes::AnsiToQString(title);
    if (shown.size() > kMaxShownTitle)
        shown = shown.left(shown.at(kMaxShownTitle - 1).isHighSurrogate() ? kMaxShownTitle - 1 : kMaxShownTitle) +
                QStringLiteral("...");
    return QString::number(index) + QStringLiteral(":") + shown;
}

THmPage::THmPage(kes::PageEditor& editor) : TEditPage(editor.Host(), kes::kPopPageWindow), editor_(editor)
{
    setObjectName(QStringLiteral("HmPage"));
    Data().PgTitle.clear();
    FormCreate();

    // The page follows the MDI area's active child, not the keyboard focus: a page stays live
    // while the focus is on a tool window or a dialog.
    if (QMdiArea* area = editor_.Area()) {
        QObject::connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
            if (!w)
                return;
            if (w->widget() == this) {
                if (editor_.Current() != this || !live_)
                    FormActivate();
            } else if (editor_.Current() == this && live_ && dynamic_cast<THmPage*>(w->widget()) == nullptr) {
                // Another kind of editor window (the start-up screen) takes over.
                const QWidget* startScreen = host_.StartScreenWindow();
                startScreen && w->widget() == startScreen ? FormDeactivate(true) : FormDeactivate(false);
            }
        });
    }
}

THmPage::~THmPage()
{
    editor_.Forget(this);
    if (editor_.Current() == this)
        editor_.SetCurrent(nullptr);
}

bool THmPage::IsActiveChild() const
{
    // Without an MDI area the current page is the active one.
    if (!editor_.Area())
        return editor_.Current() == this;
    QMdiSubWindow* current = editor_.Area()->currentSubWindow();
    return current && current->widget() == this;
}

void THmPage::FormCreate()
{
    Data().Zoom = host_.Doc().DefaultZoom;
    FormResize();
    Data().ObjList.clear();
    ForgetGesture();
    Data().PgJmpList.clear();
    Data().SelList.clear();
    Data().CurObj = nullptr;
    ClearHistory();
    Data().PgFunKeyDefaults(host_.Doc());
    host_.Doc().InitDevRef(Data().PgNumWrite.Ref);
    Data().PgAlarmDefaults(host_.Doc());
    Data().ObjFunKeyUsed.fill(0);
    ChooseTool(0, 0);
    live_ = true;
    host_.PointerTool();
}

void THmPage::LoadFromRecord()
{
    if (Data().PgIndex < 0 || Data().PgIndex >= static_cast<int>(host_.Doc().PgDataList.size()) || !host_.Model())
        return;
    const PgDataStr& rec = *host_.Doc().PgDataList[static_cast<std::size_t>(Data().PgIndex)];
    // What the record reads to is known from here on, until its bytes change: a store of the
    // page decodes only the objects changed since.
    const kes::PgReadResult read = kes::ReadStoredPage(Data(), Env(), rec);
    AfterDecode(0);
    // A save keeps the unread bytes until the page is changed.
    if (read.Ok()) {
        KeepPartialRecord({}, {});
    } else {
        KeepPartialRecord(rec.Data, EncodeObjs(Data().ObjList, kes::kEncFile));
    }
    Data().PgTitle = rec.Title;
    SetCaptionFromIndex();
    canvas_->update();
}

void THmPage::ReloadFromRecord()
{
    if (!live_) {
        // Its picture is drawn from the record's objects, which go again: it stays frozen.
        LoadFromRecord();
        DrawPageSnapshot();
        PgFreeAll();
        StretchSnapshot(ClientWidth(), ClientHeight());
        canvas_->update();
        return;
    }
    const int zoom = Data().Zoom;
    PgFreeAll();
    FormCreate();
    Data().Zoom = zoom;
    FormResize();
    LoadFromRecord();
}

void THmPage::SetCaptionFromIndex() { setWindowTitle(kes::PageCaption(Data().PgIndex, Data().PgTitle)); }

int THmPage::PgDataSave(kes::StoreTelling telling)
{
    // A frozen page holds no objects: its record is what it stored when it was frozen.
    if (!live_ || Data().PgIndex < 0 || Data().PgIndex >= static_cast<int>(host_.Doc().PgDataList.size()))
        return 0;
    // Encoded in memory: the same bytes a round trip through a file gives, without a
    // temporary file that could fail and leave the record behind.
    std::size_t leftOut = 0;
    kes::Bytes out = EncodeObjs(Data().ObjList, kes::kEncFile, &leftOut);
    std::optional<kes::Bytes> form = StoreChecked(std::move(out), leftOut, telling);
    if (!form)
        return -1;
    const int size = static_cast<int>(form->size());
    host_.Ops().StorePage(Data().PgIndex, std::move(*form));
    return size;
}

void THmPage::PgFreeAll()
{
    ClearHistory();
    Data().ClearPgJumps();
    ClearPageObjs();
    live_ = false;
}

void THmPage::FormActivate()
{
    if (LinkBusy()) {
        canvas_->setContextMenuPolicy(Qt::NoContextMenu);
        return;
    }
    canvas_->setContextMenuPolicy(Qt::DefaultContextMenu);
    if (host_.View().EditMode() != kes::Editing::Pages) {
        host_.Ops().RebuildImage();
        host_.SetEditMode(kes::Editing::Pages);
    }
    if (THmPage* old = editor_.Current(); old && old != this) {
        old->FormDeactivate(true);
        old->canvas_->update();
    }
    if (!live_) {
        const int zoom = Data().Zoom;
        FormCreate();
        Data().Zoom = zoom;
        FormResize();
        LoadFromRecord();
    }
    editor_.SetCurrent(this);
    canvas_->update();

    host_.PointerTool();
    EditStateRefresh();
}

void THmPage::FormDeactivate(bool forced)
{
    if (!PgPopMm())
        return;
    if (LinkBusy()) {
        canvas_->setContextMenuPolicy(Qt::NoContextMenu);
        return;
    }
    canvas_->setContextMenuPolicy(Qt::DefaultContextMenu);
    if (host_.Inspector() && host_.View().ObjInspectorOn && host_.View().EditMode() == kes::Editing::Pages &&
        Data().CurObj && host_.Inspector()->EdtTxt->isVisible())
        host_.Inspector()->EdtTxtExit();
    if (!live_ || !(host_.View().EditMode() == kes::Editing::StartScreen || forced))
        return;
    // A page that could not be stored stays live as it is, so that nothing of it is lost.
    if (host_.Doc().Modified && PgDataSave() < 0)
        return;
    DrawPageSnapshot();
    PgFreeAll();
    // The picture is kept at the page's zoom, so a frozen page looks as it did.
    StretchSnapshot(ClientWidth(), ClientHeight());
    canvas_->update();
}

bool THmPage::FormClose()
{
    if (LinkBusy())
        return false;
    if (IsActiveChild() && host_.Doc().Modified && editor_.Current() == this && live_ && PgDataSave() < 0)
        return false;
    editor_.Forget(this);
    if (!editor_.Pages().empty()) {
        THmPage* current = editor_.Current();
        (current && current != this ? current : this)->EditStateRefresh();
    } else if (host_.Doc().PgDataList.empty()) {
        // The project closed: its layout is kept (the command state then hides the editing bars).
        host_.SaveLayout();
    }
    // Nothing may reach a closing page as the current one.
    if (editor_.Current() == this)
        editor_.SetCurrent(nullptr);
    // No page window is at work now: what shows one follows.
    if (editor_.Pages().empty())
        host_.Ops().Announce(kes::DocChange::Selection);
    return true;
}

void THmPage::closeEvent(QCloseEvent* event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

void THmPage::PgSetMenuChecks() const
{
    const SettingsUse use = SettingsInUse();
    const std::pair<const char*, const char*> pairs[] = {
        {"PopFunKeySet", "MmFunKeyEt"}, {"PopPgJump", "MmPgJump"}, {"PopBuzzerSet", "MmBuzzerSet"},
        {"PopLedSet", "MmLedSet"},      {"ChkHideSet", "MmHide"},  {"PopPgPageWriteSet", "MmPgPageWriteSet"}};
    const bool checked[] = {use.FunKeys, use.PgJumps, use.Buzzer, use.AlarmLamp, use.Hide, use.NumWrite};
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        SetPopChecked(pairs[i].first, checked[i]);
        Cmds().SetItemChecked(pairs[i].second, checked[i]);
    }
}

void THmPage::PgPopMmPopup()
{
    TranslateForm(this, host_.Doc().LangIndex);
    if (LinkBusy()) {
        canvas_->setContextMenuPolicy(Qt::NoContextMenu);
        return;
    }
    canvas_->setContextMenuPolicy(Qt::DefaultContextMenu);
    host_.PointerTool();
    EditStateRefresh();
}

void THmPage::PopPgJumpClick()
{
    if (kes::CountLinkedRecords(host_.Doc(), &Data()) > kes::kMaxLinkedRecords) {
        kes::ShowMsg(host_.Ask(), kMsgLinkedRecordsFull);
        return;
    }
    host_.Ops().SetEditScope(0);
    host_.Forms().Run(host_.Ask(), "TPgJump", host_.Window());
}

// ---- What the page does differently from the start-up screen editor

bool THmPage::EditsObjects() const { return host_.View().EditMode() == kes::Editing::Pages; }

void THmPage::EnterEditMode() { host_.SetEditMode(kes::Editing::Pages); }

void THmPage::MakeCurrent() { editor_.SetCurrent(this); }

bool THmPage::RoomFor(int bytes, bool rebuildFirst)
{
    if (rebuildFirst && !host_.Ops().RebuildImage())
        return false;
    return !host_.Ops().WouldOverflow(bytes);
}

bool THmPage::RoomBeside(const UndoSnap& page, int bytes)
{
    const std::optional<std::int64_t> size = StoredSizeOf(page);
    if (!size || Data().PgIndex < 0)
        return RoomFor(bytes, false);
    return !host_.Ops().WouldOverflow(bytes, kes::CountedPage{static_cast<std::size_t>(Data().PgIndex), *size});
}

std::optional<kes::ImageRoom> THmPage::MeasureRoom() { return host_.Ops().MeasureRoom(); }

kes::Bytes THmPage::EncodeObjs(const TObjList& objs, int mode, std::size_t* leftOut)
{
    // The whole object list brings the page's setting records along; other lists do not.
    kes::Bytes out;
    Data().EncMode = mode;
    kes::RecEncodeEnv env = EncodeEnv();
    if (leftOut)
        env.OnTooLong = [leftOut](const TLxObj&) { ++*leftOut; };
    const int n = &objs == &Data().ObjList ? kes::PgDataChx(Data(), out, 0, mode, &objs, env)
                                           : kes::PgRecordsChx(out, 0, mode, nullptr, objs, env);
    out.resize(static_cast<std::size_t>(std::max(n, 0)));
    return out;
}

kes::PgReadResult THmPage::DecodeObjs(kes::ByteSpan records, bool pasted)
{
    kes::PageEnv env = Env();
    const std::size_t first = pasted ? Data().ObjList.size() : 0;
    kes::PgReadResult read;
    if (pasted) {
        env.MultiCopy = MultiCopying();
        read = kes::PastePgData(Data(), env, records, 0, records.size());
    } else {
        read = kes::PgDataToObj(Data(), env, records, 0, records.size());
    }
    AfterDecode(first);
    return read;
}

kes::PgReadResult THmPage::ReadBack(kes::ByteSpan stored)
{
    kes::PageEnv env = Env();
    kes::PageData trial;
    ForReadBack(trial, env);
    const kes::PgDataVector& pages = host_.Doc().PgDataList;
    const std::size_t index = static_cast<std::size_t>(Data().PgIndex);
    kes::ReadMemo none;
    return kes::ReadBackPage(index < pages.size() ? pages[index]->ReadBack : none, trial, env, stored);
}

kes::PgReadResult THmPage::DecodeTrial(kes::PageData& trial, kes::ByteSpan records)
{
    kes::PageEnv env = Env();
    env.OnAttach = nullptr;
    return kes::PastePgData(trial, env, records, 0, records.size());
}
