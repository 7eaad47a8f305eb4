/*
 * Implements a page's ownership of its objects and the resets of its setting records. ObjList
 * holds raw pointers that the page owns: AppendObj releases a unique_ptr into it, TakeObj hands
 * one back after clearing it from SelList and CurObj, and FreeObjects deletes the rest.
 * TakeContents and PutContents move the objects, with a copy of the settings, out of the page and
 * back in. Every reset fills its device references through ProjectState::InitDevRef.
 */
#include "app/project/pagedata.h"

#include "objects/objkind.h"

#include <algorithm>

namespace kes {

void InitFunKeyRec(const ProjectState& state, PgFunKeyRec& key)
{
    // The index is saved across the whole-record reset so that the key keeps its place.
    const std::uint8_t index = key.KeyIndex;
    key = PgFunKeyRec{};
    key.KeyIndex = index;
    for (DevRefHead* ref : {&key.Write, &key.Read, &key.Notify})
        state.InitDevRef(*ref);
}

PageData::PageData()
{
    // Each key holds its own position from construction onward.
    for (int i = 0; i < kFunKeyCount; ++i)
        PgFunKeys[i].KeyIndex = static_cast<std::uint8_t>(i);
}

PageData::~PageData() { FreeObjects(); }

TLxObj* PageData::AppendObj(std::unique_ptr<TLxObj> obj)
{
    if (!obj)
        return nullptr;
    // The push comes before the release: if push_back throws, the unique_ptr still owns obj and
    // frees it.
    ObjList.push_back(obj.get());
    return obj.release();
}

std::unique_ptr<TLxObj> PageData::TakeObj(TLxObj* obj)
{
    const auto it = std::find(ObjList.begin(), ObjList.end(), obj);
    // An object that is null or not on this page is neither released nor unlinked.
    if (obj == nullptr || it == ObjList.end())
        return nullptr;
    ObjList.erase(it);
    std::erase(SelList, obj);
    if (CurObj == obj)
        CurObj = nullptr;
    // Dropping the returned pointer destroys the object, and DeleteObj relies on this.
    return std::unique_ptr<TLxObj>(obj);
}

void PageData::DeleteObj(TLxObj* obj) { TakeObj(obj); }

void PageData::FreeObjects()
{
    SelList.clear();
    CurObj = nullptr;
    // Emptied before the deletes so that nothing can reach a freed object through it.
    TObjList objs;
    objs.swap(ObjList);
    for (TLxObj* obj : objs)
        delete obj;
}

PageContents PageData::TakeContents()
{
    PageContents held;
    held.PgHide = PgHide;
    held.PgJmpList = PgJmpList;
    held.PgFunKeys = PgFunKeys;
    held.PgFunKeyUsed = PgFunKeyUsed;
    held.ObjFunKeyUsed = ObjFunKeyUsed;
    held.PgSysRecs = PgSysRecs;
    held.PgNumWrite = PgNumWrite;
    // Ownership moves into held, and ObjList is emptied so that the destructor cannot delete these
    // objects twice.
    for (TLxObj* obj : ObjList)
        held.Objs.emplace_back(obj);
    ObjList.clear();
    held.SelList.swap(SelList);
    // CurObj and SelList keep pointing at objects that now live in held.Objs.
    held.CurObj = CurObj;
    CurObj = nullptr;
    return held;
}

void PageData::PutContents(PageContents held)
{
    // Whatever the page holds at this point is destroyed before held's objects are adopted.
    FreeObjects();
    PgHide = held.PgHide;
    PgJmpList = std::move(held.PgJmpList);
    PgFunKeys = held.PgFunKeys;
    PgFunKeyUsed = held.PgFunKeyUsed;
    ObjFunKeyUsed = held.ObjFunKeyUsed;
    PgSysRecs = held.PgSysRecs;
    PgNumWrite = held.PgNumWrite;
    for (std::unique_ptr<TLxObj>& obj : held.Objs)
        ObjList.push_back(obj.release());
    SelList = std::move(held.SelList);
    CurObj = held.CurObj;
}

void PageData::RecountBtnKeys()
{
    // The flags are rebuilt from nothing, and a key index at or past kFunKeyCount is ignored.
    ObjFunKeyUsed.fill(0);
    for (TLxObj* obj : ObjList) {
        const OperatorFields f = OperatorFieldsOf(*obj);
        if (f.RefKey && *f.RefKey < kFunKeyCount)
            ObjFunKeyUsed[*f.RefKey] = 1;
    }
}

PgJmpRec* PageData::AddPgJump(const ProjectState& state)
{
    // When the list is full, it is left as it is.
    if (PgJmpList.size() >= static_cast<std::size_t>(kMaxPgJumps))
        return nullptr;
    PgJmpRec rec;
    state.InitDevRef(rec.Ref);
    PgJmpList.push_back(rec);
    // A later push_back may move the vector, which makes this pointer invalid.
    return &PgJmpList.back();
}

void PageData::PgFunKeyDefaults(const ProjectState& state)
{
    for (int i = 0; i < kFunKeyCount; ++i) {
        PgFunKeys[i].KeyIndex = static_cast<std::uint8_t>(i);
        InitFunKeyRec(state, PgFunKeys[i]);
        PgFunKeyUsed[i] = 0;
    }
}

void PageData::PgAlarmDefaults(const ProjectState& state)
{
    for (PgSysRec& rec : PgSysRecs) {
        rec = PgSysRec{};
        state.InitDevRef(rec.Ref);
    }
}

void PageData::ResetPgSettings(const ProjectState& state)
{
    ClearPgJumps();
    PgFunKeyDefaults(state);
    PgAlarmDefaults(state);
    PgHide = PgHideRec{};
    state.InitDevRef(PgNumWrite.Ref);
}

} // namespace kes
