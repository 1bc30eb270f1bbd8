/*
 * Turns the topic file into a list with an index by id, and draws a city's topics from that list.
 * Loading hands the text to ParseFactors, which publishes the list and the index only after all
 * checks have passed. GetShuffleFactor needs the loaded list and returns pointers into it, so a
 * selection must not be used after the list is replaced.
 */
#include "core/FactorTypesController.h"

#include <algorithm>
#include <stdexcept>

#include "core/Configs.h"
#include "core/ContentCheck.h"
#include "core/CoreHooks.h"
#include "core/TGlobal.h"
#include "engine/log/Log.h"

using namespace engine;

void FactorTypesController::Awake() {
  if (!instances) instances = this;
}

Task<void> FactorTypesController::LoadFactor() { return LoadFactorRun(Ref<FactorTypesController>(this)); }

Task<void> FactorTypesController::LoadFactorRun(Ref<FactorTypesController> self) {
  auto load = LoadJsonAsync(kAddress);
  std::string text = co_await std::move(load);
  // The component may have been destroyed during the read; the Ref is empty then.
  if (!self) co_return;
  self->ParseFactors(text);
}

void FactorTypesController::ParseFactors(std::string_view text) {
  int wrongTypes = 0;
  auto parsed = json::FromWrappedText<Factors>(text, "topics.json", &wrongTypes);
  if (!parsed) throw std::runtime_error("topics.json is not a valid topic list");
  // The parser only counts fields of the wrong type, so a list with such fields is refused here.
  if (wrongTypes > 0) throw std::runtime_error("topics.json has fields of the wrong type");
  content::CheckFactors(*parsed, "topics.json");
  std::unordered_map<std::string, Factor*> byId;
  for (Factor& f : parsed->values)
    if (!byId.emplace(f.id, &f).second)
      throw std::runtime_error("topics.json: two topics have the id \"" + f.id + "\"");
  // Moving the list keeps its elements where they are, so the index stays valid.
  factors = std::move(parsed);
  listFactorTypes = std::move(byId);
}

int FactorTypesController::GetLevelUnlock(const Factor& factor) {
  const LevelUnlockTopicGroup* table = CoreHooks::levelUnlockTopics ? CoreHooks::levelUnlockTopics() : nullptr;
  // Ids are compared as text: row 3 matches "3" but not "03".
  if (table)
    for (const LevelUnLockTopic& row : table->values)
      if (std::to_string(row.id) == factor.group_level_id) return row.level;
  return 1;
}

Task<FactorSelection> FactorTypesController::GetShuffleFactor(std::vector<std::string> topics,
                                                              std::function<void(int, std::vector<int>)> lvUnlockedCount) {
  if (!factors) throw std::logic_error("GetShuffleFactor: the topic list is not loaded");
  std::vector<std::string> ids = topics;
  std::vector<std::string> drawn = TGlobal::GetShuffleList(ids, 12);

  std::vector<Factor*> selection;
  int saveLevel = Configs::SaveLevel;
  for (const std::string& id : drawn) {
    auto it = std::find_if(factors->values.begin(), factors->values.end(), [&](const Factor& f) { return f.id == id; });
    // An id the list lacks is dropped and not replaced by another draw, so the selection can be
    // shorter than the draw.
    if (it == factors->values.end()) continue;
    // This writes to the shared topic, before the region filter. A topic of level 5 opens at
    // SaveLevel 5; at 4 it opens only when vip is 1.
    if (saveLevel >= GetLevelUnlock(*it) || it->vip == 1) it->isUnLock = true;
    selection.push_back(&*it);
  }

  std::string region = Configs::CurrentRegion;
  std::vector<Factor*> offered;
  for (Factor* f : selection) {
    const auto& c = f->countries;
    if (std::find(c.begin(), c.end(), "ALL") != c.end() || std::find(c.begin(), c.end(), region) != c.end())
      offered.push_back(f);
  }

  FactorSelection result;
  result.values = TGlobal::GetShuffleList(offered, 0);
  // Stable, so the shuffled order survives within both groups: closed A, open B, closed C, open D
  // becomes B, D, A, C.
  std::stable_partition(result.values.begin(), result.values.end(), [](const Factor* f) { return f->isUnLock; });

  // Counted after the partition, so the positions index the returned list.
  std::vector<int> vipPositions;
  int open = 0;
  for (size_t i = 0; i < result.values.size(); ++i) {
    if (result.values[i]->vip == 1) vipPositions.push_back(static_cast<int>(i));
    if (result.values[i]->isUnLock) ++open;
  }
  if (lvUnlockedCount) lvUnlockedCount(open, vipPositions);
  co_return result;
}
