// The opponent's look and the favour draw of the final battle.
#include <algorithm>
#include <optional>

#include "battle/EndGameController.h"
#include "core/Configs.h"
#include "dressup/CenterAlignUIModel.h"
#include "dressup/RyFashionModelController.h"
#include "dressup/RyFashionType.h"
#include "dressup/TopicController.h"
#include "engine/log/Log.h"
#include "engine/util/Random.h"
#include "startup/DebugTool.h"
#include "startup/LoadingController.h"

using namespace engine;

namespace {
// The style score the bot ranks by: the first style entry's score. None when the item has no
// style or its score is not a number (content that breaks this ranks with nothing).
std::optional<float> StyleScore(const RyFashionItem& item) {
  if (item.styles.empty()) return std::nullopt;
  return EndGameController::Decimal(item.styles.front().score);
}

// In a random look these types take an item whenever the topic lists one for them.
bool IsRequiredType(const std::string& id) { return id == "1" || id == "2" || id == "3" || id == "4"; }

template <class T>
T* Pick(const std::vector<T*>& from) {
  // An empty list gives null, so the caller tests the pick. Otherwise the index runs from 0 to
  // size - 1, which relies on the integer Range leaving out its upper end.
  if (from.empty()) return nullptr;
  return from[static_cast<size_t>(Random::Range(0, static_cast<int>(from.size())))];
}
}  // namespace

// The debug toggle outranks the other rules; after it the tutorial and save level 0 favour the
// player without a draw.
bool EndGameController::isUserAbsoluteWin() {
  if (std::optional<bool> toggle = DebugTool::AbsoluteWin()) return *toggle;
  if (TutorialMatch() || Configs::SaveLevel == 0) return true;
  int r = Random::Range(0, 100);
  // A chance of 0 means not set and is filled from the group. A loss then adds winWeight to it:
  // with a winProbability of 40 and a winWeight of 15 the next draw runs against 55, and an r of
  // 55 still favours the player.
  if (Configs::CurrentPercentWin == 0) {
    TopicController* match = TopicController::instances.get();
    Configs::CurrentPercentWin = match ? match->groupTask.winProbility : 0;
  }
  if (r > Configs::CurrentPercentWin) {
    Log::Info("Win or Lose");
    return false;
  }
  Log::Info("Win");
  return true;
}

std::vector<RyFashionItem*> EndGameController::GetRandomCostume(bool setUserWin) {
  TopicController* match = TopicController::instances.get();
  RyFashionModelController* player = match ? match->modelController.get() : nullptr;
  if (!player) player = botModel.get();
  if (!player) {
    // DressRun reads unEquipFashionType after this call, so a failed call must not leave an
    // earlier one's types in it.
    unEquipFashionType.clear();
    filterTypes.clear();
    Log::Error("Battle: there is no player's model to dress the opponent from");
    return {};
  }
  return CostumeFor(*player, setUserWin);
}

std::vector<RyFashionItem*> EndGameController::CostumeFor(const RyFashionModelController& player, bool setUserWin) {
  unEquipFashionType.clear();
  filterTypes.clear();
  std::vector<RyFashionItem*> result;
  TopicController* match = TopicController::instances.get();
  if (!match) {
    Log::Error("Battle: no match to dress the opponent for");
    return result;
  }
  // Held by reference because the returned pointers lead into this topic's item lists; items of a
  // local copy would be gone before DressRun equips them.
  RyTopic& topic = match->currentTopic;

  if (setUserWin) {
    // Slot by slot a weaker item of the same type, else one as strong; else the player's stays.
    for (const auto& slot : player.ryFashionTypes) {
      if (!slot) continue;
      RyFashionItem* worn = slot->currentItem;
      if (!worn || worn->type_id.empty() || worn == slot->defaultItem) continue;
      auto entry = std::find_if(topic.types.begin(), topic.types.end(),
                                [&](const RyTopicRequireType& t) { return t.type == worn->type_id; });
      if (entry == topic.types.end()) continue;
      std::optional<float> mine = StyleScore(*worn);
      if (!mine) {
        Log::Warning("Battle: item " + worn->id + " has no style score; the opponent keeps it");
        continue;
      }
      // With a worn score of 50 and candidates of 30, 45, 50 and 70, the pick is 30 or 45. With
      // only 50 and 70 it is the 50, and with only 70 nothing is added.
      std::vector<RyFashionItem*> lower, equal;
      for (RyFashionItem& candidate : entry->items) {
        std::optional<float> score = StyleScore(candidate);
        if (!score) continue;
        if (*score < *mine) lower.push_back(&candidate);
        else if (*score == *mine) equal.push_back(&candidate);
      }
      if (RyFashionItem* pick = Pick(lower.empty() ? equal : lower)) result.push_back(pick);
    }
    if (RyFashionItem* skin = player.GetSkin()) result.push_back(skin);
    return result;
  }

  // A random look over the task's types and their child types.
  LoadingController* content = LoadingController::instances.get();
  if (match->currentTask && content) {
    auto add = [&](const std::string& id) {
      auto it = content->ryTypes.find(id);
      if (it == content->ryTypes.end() || !it->second) {
        Log::Warning("Battle: the task names the type \"" + id + "\", which the content does not know");
        return static_cast<RyType*>(nullptr);
      }
      // A type may be named by the task and again as a child; listed twice, it would be drawn for
      // twice.
      if (std::find(filterTypes.begin(), filterTypes.end(), it->second) == filterTypes.end())
        filterTypes.push_back(it->second);
      return it->second;
    };
    for (const std::string& id : match->currentTask->filter_types)
      if (RyType* type = add(id))
        for (const std::string& child : std::vector<std::string>(type->children_id)) add(child);
  }
  int length = static_cast<int>(topic.types.size());
  // Sets how often an optional type is worn: with 8 types and a randomFactor of 1, Range(-8, 8)
  // has 16 values, 8 of them negative, so half the time. A factor of 0 leaves no negative value.
  int factor = match->groupTask.randomFactor * length;
  Log::Info("factor " + std::to_string(factor));
  Log::Info("types.Length " + std::to_string(length));
  for (RyType* type : filterTypes) {
    for (RyTopicRequireType& entry : topic.types) {
      if (entry.type != type->id) continue;
      if (IsRequiredType(entry.type) || Random::Range(-factor, length) < 0) {
        if (entry.items.empty()) continue;
        result.push_back(&entry.items[static_cast<size_t>(Random::Range(0, static_cast<int>(entry.items.size())))]);
      } else {
        // The bot starts as a copy of the player's look, so a type that lost its draw has to be
        // taken off; just leaving it out of the result would keep the copied item on.
        unEquipFashionType.push_back(entry.type);
      }
    }
  }
  return result;
}

Task<void> EndGameController::BotDressUp(RyFashionModelController* bot, bool setUserWin) {
  return DressRun(Ref<EndGameController>(this), Ref<RyFashionModelController>(bot), setUserWin);
}

Task<void> EndGameController::DressRun(Ref<EndGameController> self, Ref<RyFashionModelController> bot, bool setUserWin) {
  if (!self || !bot) co_return;
  std::vector<RyFashionItem*> items = self->GetRandomCostume(setUserWin);
  if (bot->shadow) bot->shadow->SetShadow(*bot);
  co_await NextFrame();
  if (!self || !bot) co_return;
  co_await bot->EquipItems(std::move(items), false);
  if (!self || !bot) co_return;
  // Copied, as the slot list is, because the loop waits while an item comes off and the members
  // could change meanwhile.
  std::vector<std::string> off = self->unEquipFashionType;
  for (auto& slot : std::vector<Ref<RyFashionType>>(bot->ryFashionTypes))
    for (const std::string& id : off)
      if (slot && slot->typeId() == id) co_await slot->UnEquipRYFashionItem(false);
}
