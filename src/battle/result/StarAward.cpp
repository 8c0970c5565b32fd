/*
 * Decides whether a chapter's star box is hidden, closed or opened, and pays its diamonds through
 * a separate page. CreateOn places box and page side by side under the canvas. CURCHAPTER drives
 * SetChapter, which counts stars and can move the saved flag from 0 to 1; a press on the box fills
 * the page for that chapter; GetDiamond moves the flag from 1 to 2, pays, and calls back so the
 * box redraws as opened. The saved flag is the state both sides share.
 */
#include "battle/result/StarAward.h"

#include <string>

#include "battle/flow/ModeDataOps.h"
#include "battle/result/RewardGrant.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/scene/PrefabCache.h"
#include "platform/ui/Widgets.h"
#include "profile/SaveManager.h"

namespace hl {

namespace {

Transform* find(const Component& c, std::string_view path) { return c.transform().Find(path); }

void setShown(const Component& c, std::string_view path, bool shown) {
    if (Transform* t = find(c, path)) t->gameObject().SetActive(shown);
}

void onClick(const Component& c, std::string_view path, std::function<void()> fn) {
    if (Transform* t = find(c, path))
        if (Button* b = t->gameObject().GetComponent<Button>()) b->onClick.AddListener(std::move(fn));
}

GameObject* placeUnder(std::string_view path, std::string_view name, GameObject& parent) {
    GameObject* go = PrefabCache::Instantiate(path, &parent);
    if (!go) return nullptr;
    // page() looks the page up by this name, so the new object must carry it.
    go->SetName(std::string(name));
    go->transform().SetLocalScale(Vector3::one());
    return go;
}

}  // namespace

// ---------------------------------------------------------------- the box

StarAwardManager* StarAwardManager::CreateOn(GameObject& levelCanvas) {
    GameObject* box = placeUnder(kResourcePath, kObjectName, levelCanvas);
    if (GameObject* pg = placeUnder(StarAwardPg::kResourcePath, StarAwardPg::kObjectName, levelCanvas)) {
        // The page's behaviour sits on the panel holding its buttons; closing hides the whole page.
        Transform* buttons = pg->transform().FindDeep("BtnStatus");
        GameObject& panel = buttons && buttons->parent() ? buttons->parent()->gameObject() : *pg;
        if (!pg->GetComponentInChildren<StarAwardPg>(true)) panel.AddComponent<StarAwardPg>();
    }
    if (!box) return nullptr;
    StarAwardManager* m = box->GetComponent<StarAwardManager>();
    return m ? m : box->AddComponent<StarAwardManager>();
}

int StarAwardManager::ChapterStars(int chapter) {
    const auto& modes = SaveManager::Instance().ModeGroup();
    const auto mode = static_cast<std::size_t>(ToInt(GlobalData::Instance().m_curModeType));
    if (modes.empty()) return 0;
    // A mode number past the saved groups falls back to group 0.
    return ModeDataOps::GetPassLevelStart(modes[mode < modes.size() ? mode : 0], chapter);
}

void StarAwardManager::Awake() {
    m_onChapter = EventBus::Global().listen<ev::CURCHAPTER>([this](int chapter) { SetChapter(chapter); });
    onClick(*this, kBox, [this] { BoxBtnClick(); });
}

void StarAwardManager::OnDestroy() { m_onChapter.reset(); }

Image* StarAwardManager::boxImage() const {
    Transform* t = find(*this, kBox);
    return t ? t->gameObject().GetComponent<Image>() : nullptr;
}

StarAwardPg* StarAwardManager::page() const {
    Transform* parent = transform().parent();
    Transform* pg = parent ? parent->Find(StarAwardPg::kObjectName) : nullptr;
    // The true includes inactive objects, which a closed page is.
    return pg ? pg->gameObject().GetComponentInChildren<StarAwardPg>(true) : nullptr;
}

// The saved flag and, while it is 0, the star count choose the look. Flag 0 with 15 stars stores 1
// and shows the closed box; flag 0 with 14 hides it. From 1 on the stars no longer matter, so an
// earned box stays even if the current mode's count is lower.
void StarAwardManager::SetChapter(int chapter) {
    ChaPter = chapter;
    StarCount = ChapterStars(chapter);
    SaveManager& save = SaveManager::Instance();
    int flag = save.GetChapterDimandFlag(chapter);
    // Both are shown first because the previous chapter may have hidden them.
    setShown(*this, kBox, true);
    setShown(*this, kBoxEffect, true);
    Image* box = boxImage();
    if (flag >= 2) {
        showOpened();
    } else if (flag == 1) {
        if (box) box->sprite = std::string(kClosedSprite);
    } else if (StarCount >= kChapterStars) {
        if (box) box->sprite = std::string(kClosedSprite);
        save.SetChapterDimandFlag(chapter, 1);
    } else {
        setShown(*this, kBox, false);
        save.SetChapterDimandFlag(chapter, 0);
    }
    if (Transform* t = find(*this, kStarText))
        if (Text* text = t->gameObject().GetComponent<Text>())
            text->text = std::to_string(StarCount) + "/" + std::to_string(kChapterStars);
}

void StarAwardManager::BoxBtnClick() {
    StarAwardPg* pg = page();
    if (!pg) return;
    // Closing hides the page's root, so it has to be shown again before the panel inside it can be
    // seen; the name check tells that root from another parent.
    if (Transform* parent = pg->transform().parent(); parent && parent->gameObject().name() == StarAwardPg::kObjectName)
        parent->gameObject().SetActive(true);
    pg->gameObject().SetActive(true);
    // The page may outlive the box, so the callback reaches it through a Ref.
    pg->OnGetDiamondCall = [self = Ref<StarAwardManager>(this)] {
        if (StarAwardManager* m = self.get()) m->OnUpdateUI();
    };
    // CurChapter comes first: the two calls after it read the chapter it stores, and it drops a
    // claim left open from the last one.
    pg->CurChapter(ChaPter);
    pg->ShowDiamondCount();
    pg->ShowBtns();
}

void StarAwardManager::OnUpdateUI() { showOpened(); }

void StarAwardManager::showOpened() {
    if (Image* box = boxImage()) box->sprite = std::string(kOpenedSprite);
    setShown(*this, kBoxEffect, false);
}

// ---------------------------------------------------------------- the page

void StarAwardPg::Awake() {
    onClick(*this, kButtons[1], [this] { GetDiamond(); });
    onClick(*this, kCloseButton, [this] { ClosePage(); });
}

void StarAwardPg::CurChapter(int chapter) {
    m_curChapter = chapter;
    m_flag = 0;
}

void StarAwardPg::ShowDiamondCount() {
    CurDiamand = data::level_title::Instance().getIntById(std::to_string(m_curChapter), "reward_number1");
    if (Transform* t = find(*this, kDiamondText))
        if (Text* text = t->gameObject().GetComponent<Text>()) text->text = "X" + std::to_string(CurDiamand);
}

void StarAwardPg::ShowBtns() {
    const int flag = SaveManager::Instance().GetChapterDimandFlag(m_curChapter);
    ShowRewardBtn(flag);
    // m_flag has its own meaning: 2 here says a claim is open, while 2 in the save says claimed.
    // Saved 0, 1 and 2 show the button of that index, and only 1 opens the claim.
    m_flag = flag == 1 ? 2 : 0;
}

void StarAwardPg::ShowRewardBtn(int index) {
    for (int i = 0; i < 3; ++i) setShown(*this, kButtons[i], i == index);
}

bool StarAwardPg::GetDiamond() {
    SaveManager& save = SaveManager::Instance();
    // Only an earned, unclaimed chapter pays: a page left open or pressed twice cannot.
    if (m_flag != 2 || save.GetChapterDimandFlag(m_curChapter) != 1) return false;
    // Both flags change before the payment, so a repeated press or a callback that re-enters finds
    // nothing to claim.
    m_flag = 0;
    save.SetChapterDimandFlag(m_curChapter, 2);
    RewardGrant::Diamonds(CurDiamand, m_curChapter);
    // Decoration only: the claim stands if the effect can't be made.
    if (GameObject* eff = PrefabCache::Instantiate(kEffect, &gameObject())) {
        eff->SetName("eff");
        eff->transform().SetLocalPosition(Vector3::zero());
        Destroy(eff, kEffectTime);
    }
    ShowRewardBtn(2);
    if (OnGetDiamondCall) OnGetDiamondCall();
    return true;
}

void StarAwardPg::ClosePage() {
    Transform* parent = transform().parent();
    (parent ? &parent->gameObject() : &gameObject())->SetActive(false);
}

}  // namespace hl
