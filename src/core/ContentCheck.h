// Values of content records that are wrong although the file parses: a price below 0, a score
// that is not a number, a clothing type that names no type, a level range that runs backwards.
// Each check drops the records that fail, one log line each naming the file, the record and the
// field, so the rest of the file still plays. Pure functions over the records; any thread.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/FactorTypesController.h"
#include "core/RYData.h"

namespace content {

// A number as a maintainer reads it in a log line: whole ones without an exponent (10000000).
std::string NumberText(double value);

// Empty when the text number is fine, else what is wrong with it. A blank text reads as a
// missing field, which is fine unless `required`.
std::string NumberProblem(std::string_view text, double lowest, double highest, bool required = false);

// Drops the records for which problem(record) is not empty, logging
// "<file>: <list>[<index>] (id "<id>"): <problem>; record skipped" for each.
template <class T, class Problem, class Id>
void DropBad(std::vector<T>& records, std::string_view file, std::string_view list, Problem problem, Id id);

// One file's records. `typeIds`, where given, are the clothing types a topic's items may name.
void CheckTopic(RyTopic& topic, std::string_view file, const std::vector<std::string>* typeIds);
void CheckTasks(RyTasks& tasks, std::string_view file);
void CheckModels(RyFashionModels& models, std::string_view file);
void CheckGroupTasks(GroupTasks& groups, std::string_view file);
void CheckUnlockRows(std::vector<LevelUnLockTopic>& rows, std::string_view file);
void CheckUnlockRows(std::vector<LevelUnLockType>& rows, std::string_view file);
void CheckLanguages(Language& language, std::string_view file);
void CheckFactors(Factors& factors, std::string_view file);
void CheckNames(Names& names, std::string_view file);

void LogSkipped(std::string_view file, std::string_view list, size_t index, std::string_view id, std::string_view problem);

template <class T, class Problem, class Id>
void DropBad(std::vector<T>& records, std::string_view file, std::string_view list, Problem problem, Id id) {
  std::vector<T> kept;
  kept.reserve(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    std::string why = problem(records[i]);
    if (why.empty()) kept.push_back(std::move(records[i]));
    else LogSkipped(file, list, i, id(records[i]), why);
  }
  records = std::move(kept);
}

}  // namespace content
