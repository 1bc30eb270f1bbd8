/*
 * Fills the avatar grid from the unlock table, keeps it scrolled to the player's avatar, and fades
 * it in and out. Start runs LoadData, which works out the level, requests one empty item per table
 * entry and starts the first scroll. The waiting steps are static functions that hold a Ref to the
 * grid and test it after each wait, because the grid can be destroyed meanwhile. isRechieveDone is
 * raised by the arriving items, by the end of the load or by the guard, whichever comes first.
 */
#include "map/ChooseAvatarGrid.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "core/Configs.h"
#include "core/Look.h"
#include "core/TGlobal.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "map/AvatarLabelItem.h"
#include "map/UserProfileAssistant.h"
#include "startup/FirebaseController.h"

using namespace engine;
using namespace engine::ui;

void MyGridItemViewsHolder::CollectViews() { avatarLabelItem = gameObject()->GetComponentInChildren<AvatarLabelItem>(true); }

// ---- the rules -------------------------------------------------------------------------------

int ChooseAvatarGrid::CurrentLevel() { return Configs::SaveLevel + (Configs::IsNextLevel ? 2 : 1); }

// Takes the first match in table order, so the table must ascend for the result to be the nearest
// unlock. With {3, 7, 12}, level 7 gives 12, because an equal entry counts as unlocked, and level
// 12 gives -1.
int ChooseAvatarGrid::NextUnlockLevel(const std::vector<int>& table, int level) {
  for (int entry : table)
    if (level < entry) return entry;
  return -1;
}

int ChooseAvatarGrid::AvatarNumber() {
  auto n = json::ParseInt(UserInfo::avatar.Get());
  // Tested before the cast: a number that does not fit an int also counts as 1 instead of being
  // cut.
  if (!n || *n < INT32_MIN || *n > INT32_MAX) return 1;
  return int(*n);
}

// Works in whole numbers so that ties are exact. Avatar 3 of 8: num is 60, q is 7 with remainder
// 4, a tie on an odd digit, so q becomes 8 and the result is 0.9. Avatar 1 gives 1.1 whatever the
// count.
std::optional<float> ChooseAvatarGrid::ScrollTarget(int avatar, int count) {
  if (count <= 0) return std::nullopt;
  // Tenths of 1 - (avatar - 1) / count, exactly: 10 (count - avatar + 1) / count.
  int64_t num = 10 * (int64_t(count) - avatar + 1), den = count;
  // Integer division cuts toward zero, so a negative num, from an avatar beyond count + 1, needs
  // its own floor: -30 / 8 becomes -4, which keeps the remainder non-negative.
  int64_t q = num >= 0 ? num / den : -((-num + den - 1) / den);  // floor
  int64_t twice = 2 * (num - q * den);                              // 2 x remainder, 0 <= r < den
  if (twice > den || (twice == den && q % 2 != 0)) ++q;
  return float(q + 1) / 10.f;
}

void ChooseAvatarGrid::EnsureUnlockTable() {
  auto& table = Configs::LevelsUnlockAvatars;
  if (!table.empty()) return;
  table = FirebaseController::ParseAvatarLevels(Configs::DefaultLevelsUnlockAvatar);
  if (!table.empty()) return;
  // The built-in text must stay a list that ParseLevelList accepts, since the result is
  // dereferenced directly.
  table = *Configs::ParseLevelList(Configs::kDefaultLevelsUnlockAvatar);
  Log::Warning("Avatar chooser: the unlock table \"" + Configs::DefaultLevelsUnlockAvatar +
               "\" gives no levels; using the built-in table of " + std::to_string(table.size()));
}

// ---- loading ---------------------------------------------------------------------------------

void ChooseAvatarGrid::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void ChooseAvatarGrid::Start() {
  // A duplicate turned away in Awake must not load or touch the shared table.
  if (instance.get() != this) return;
  Data.emplace();
  SetItemCount(0);
  // The grid takes no presses until the fade in Show has ended.
  if (CanvasGroup* g = canvasGroup.get()) {
    g->interactable = false;
    g->blocksRaycasts = false;
  }
  Forget(LoadData(), "avatar chooser");
}

Task<void> ChooseAvatarGrid::LoadData() { return RunLoadData(Ref<ChooseAvatarGrid>(this)); }
Task<void> ChooseAvatarGrid::ForceDoneRetrieve() { return RunForceDoneRetrieve(Ref<ChooseAvatarGrid>(this)); }
Task<void> ChooseAvatarGrid::InitData() { return ScrollToAvatar(Ref<ChooseAvatarGrid>(this), false); }
Task<void> ChooseAvatarGrid::Reload() { return ScrollToAvatar(Ref<ChooseAvatarGrid>(this), true); }

Task<void> ChooseAvatarGrid::RunLoadData(Ref<ChooseAvatarGrid> self) {
  if (!self) co_return;
  self->isRechieveDone = false;
  if (CanvasGroup* g = self->canvasGroup.get()) g->alpha = 0;
  if (Text* e = self->txtError.get()) e->gameObject()->SetActive(false);
  if (GameObject* l = self->loading.get()) l->SetActive(true);
  co_await Delay(kFirstWaitMs);
  if (!self) co_return;
  // Started only after the first wait, so the guard's time counts from here.
  Forget(self->ForceDoneRetrieve(), "avatar chooser guard");
  if (GameObject* l = self->loading.get()) l->SetActive(false);
  try {
    self->quickGetLevel = CurrentLevel();
    // The table must be filled before the next two uses: an empty one would give no next unlock
    // and no cells.
    EnsureUnlockTable();
    self->nextLevel = NextUnlockLevel(Configs::LevelsUnlockAvatars, self->quickGetLevel);
    self->ShowNotice();
    // The items arrive on the next frame, while the scroll started below waits kScrollWaitMs, so
    // the cells are counted before the scroll position is set.
    self->FetchMoreItemsFromDataSourceAndUpdate(int(Configs::LevelsUnlockAvatars.size()));
    Forget(self->InitData(), "avatar chooser scroll");
    if (Text* e = self->txtError.get()) e->gameObject()->SetActive(false);
  } catch (const std::exception& e) {
    // A failure is shown and logged, but the load still runs to its end, so those waiting on it
    // are released.
    std::string text = e.what();
    if (!self->Data) text += " Data is NULL ";
    Log::Error("Avatar chooser: " + text);
    if (Text* t = self->txtError.get()) {
      t->text = text;
      t->gameObject()->SetActive(true);
    }
  }
  co_await Delay(kReadyWaitMs);
  if (!self) co_return;
  self->isRechieveDone = true;
  if (UserProfileAssistant::instance) UserProfileAssistant::instance->PreloadDone();
}

Task<void> ChooseAvatarGrid::RunForceDoneRetrieve(Ref<ChooseAvatarGrid> self) {
  co_await Delay(kForceDoneMs);
  // The map's chooser may be gone with its scene: then there is nothing left to report.
  if (!self) co_return;
  if (!self->isRechieveDone) {
    self->isRechieveDone = true;
    Log::Warning("xxx Rechieve error Force DoneRetrieve call");
  } else {
    Log::Info("xxx Rechieve done with no error");
  }
}

// OnDataRetrieved appends to Data, so a second fetch would double the cells; fetched_ prevents
// that.
void ChooseAvatarGrid::FetchMoreItemsFromDataSourceAndUpdate(int count) {
  if (fetched_) return;  // once per load
  fetched_ = true;
  Forget(Retrieve(Ref<ChooseAvatarGrid>(this), std::vector<MyGridItemModel>(size_t(std::max(count, 0)))), "avatar grid");
}

Task<void> ChooseAvatarGrid::Retrieve(Ref<ChooseAvatarGrid> self, std::vector<MyGridItemModel> items) {
  co_await NextFrame();
  if (self) self->OnDataRetrieved(std::move(items));
}

void ChooseAvatarGrid::OnDataRetrieved(std::vector<MyGridItemModel> items) {
  if (!Data) Data.emplace();
  Data->insert(Data->end(), items.begin(), items.end());
  SetItemCount(int(Data->size()));
  isRechieveDone = true;
}

Task<void> ChooseAvatarGrid::ScrollToAvatar(Ref<ChooseAvatarGrid> self, bool logIt) {
  if (!self) co_return;
  auto target = ScrollTarget(AvatarNumber(), int(Configs::LevelsUnlockAvatars.size()));
  if (!target) co_return;
  if (logIt) {
    char p[16];
    // Logs the rounded position without the added tenth: a target of 0.9 is logged as 0.8.
    std::snprintf(p, sizeof p, "%.1f", *target - 0.1f);
    Log::Info(std::string("Avatar chooser: scroll to ") + p);
  }
  co_await Delay(kScrollWaitMs);
  if (!self) co_return;
  // 1 is the top; a target past it springs back.
  if (auto* scroll = self->GetComponent<ScrollRect>()) scroll->SetVerticalNormalizedPosition(*target);
}

// ---- showing ---------------------------------------------------------------------------------

void ChooseAvatarGrid::ShowNotice() {
  Text* t = txtNoti.get();
  if (!t) return;
  t->gameObject()->SetActive(nextLevel != -1);
  if (nextLevel != -1) t->text = TGlobal::GetLocalizedString("UserProfile", "txt_new_avatar_unlock_at_level", nextLevel);
}

void ChooseAvatarGrid::Show() {
  ShowNotice();
  look::PlaySfx(Configs::str_sfx_popup_open);
  if (Image* b = bg.get()) {
    b->gameObject()->SetActive(true);
    // Ends a fade still running on the backdrop, so that two tweens do not write its alpha at
    // once.
    Tweens::Kill(b);
    Tween::To<float>(
        Ref<Object>(b), [b] { return b->color.a; }, [b](float a) { b->color.a = a; }, kBackdropAlpha, kFadeSeconds);
  }
  if (CanvasGroup* g = canvasGroup.get()) {
    Tweens::Kill(g);
    Ref<CanvasGroup> group(g);
    // Presses are let in only once the grid is fully visible.
    Tween::Field(g, &CanvasGroup::alpha, 1.f, kFadeSeconds).OnComplete([group] {
      if (!group) return;
      group->interactable = true;
      group->blocksRaycasts = true;
    });
  }
}

void ChooseAvatarGrid::Hide() {
  if (Image* b = bg.get()) {
    Tweens::Kill(b);
    b->color.a = 0;
    b->gameObject()->SetActive(false);
  }
  Ref<ChooseAvatarGrid> self(this);
  // Shared by both ways out: after the fade, or at once when there is no canvas group to fade.
  // Scrolling back here keeps the jump out of sight.
  auto done = [self] {
    if (!self) return;
    if (CanvasGroup* g = self->canvasGroup.get()) {
      g->interactable = false;
      g->blocksRaycasts = false;
    }
    Forget(self->Reload(), "avatar chooser scroll");
  };
  CanvasGroup* g = canvasGroup.get();
  if (!g) {
    done();
    return;
  }
  Tweens::Kill(g);
  Tween::Field(g, &CanvasGroup::alpha, 0.f, kFadeSeconds).OnComplete(done);
}
