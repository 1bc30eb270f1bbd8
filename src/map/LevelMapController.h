// The level page: every city of the map as a scrolling column of rows that zig-zag left and
// right, locked beyond the furthest city. Only the rows in view exist (a virtual list); a row
// shown for another city cancels the icon it was still loading. The page opens scrolled so that
// the furthest city stands near the top, fading in once it is placed; a tap on an open row
// closes the page and brings the camera and the popup to that city. Main thread.
#pragma once
#include <optional>
#include <string>

#include "core/DynamicLoading.h"
#include "core/RYData.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class ItemLevelMap : public DynamicLoading {
 public:
  // The city block's and the dotted lines' places: odd rows right, even rows left.
  static constexpr float kBlockX = 170, kBlockY = 20;

  int LevelIndex = 0;
  Level* level = nullptr;
  engine::Ref<engine::GameObject> iconLock;
  engine::Ref<engine::ui::Text> txtLevelName;
  engine::Ref<engine::ui::Image> cityIcon;
  engine::Ref<engine::ui::RectTransform> _city;
  engine::Ref<engine::ui::RectTransform> tf_DotLine;
  engine::Ref<engine::ui::Image> dotLineLeft, dotLineRight;
  std::optional<engine::CancellationSource> cancellationTokenSource;

  // Shows city index; its icon arrives later (a newer call or a disable cancels it).
  engine::Task<void> InitCityLevel(int index);
  void LevelClick();
  // "4. PARIS", or "LEVEL 5" beyond the furthest city.
  static std::string Title(int index, const std::string& name, bool locked);
  bool locked() const;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void CancelIcon();
  int serial_ = 0;
};

class LevelMapController : public engine::ui::VirtualGrid {
 public:
  static constexpr int kLeadRows = 2;  // rows above the furthest city when the page opens
  static constexpr int kFadeDelayMs = 100;
  static constexpr float kFadeSeconds = 0.15f;

  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  bool IsInit = false;
  std::optional<engine::CancellationSource> cancellationTokenSource;

  // The item the page opens at: the furthest city less two rows, at least 0.
  static int FirstRow();
  engine::Task<void> ScrollToCurrentLevel();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

 private:
  static engine::Task<void> ScrollRun(engine::Ref<LevelMapController> self, engine::CancellationToken token);
};
