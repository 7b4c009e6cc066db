/*
 * Carries out a structure plan on the engine while keeping a token list ("present") that mirrors
 * the engine's current field order. Existing fields are tracked by their original number (Origin)
 * and new fields by kNewToken plus their index in the plan; Position turns a token into its
 * current 1-based field number. ApplyStructure works in a fixed order: it deletes unplanned fields
 * from the back, renames in two rounds through free temporary names, changes type, length and
 * decimals while collecting refused or cut values, then adds new fields and moves every field to
 * its planned slot. Any other engine code returns at once with FailedField set.
 */
#include "StructurePlan.h"

#include <algorithm>
#include <cctype>

namespace {

// Case-folds byte by byte, so field names compare without regard to case.
std::string Upper(std::string Text) {
  for (char& c : Text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Text;
}

// New fields get tokens no field number reaches.
constexpr uint32_t kNewToken = 0x10000;

// 1-based: for Present {3,5,7}, token 5 gives 2; a token not in Present gives Present.size() + 1.
uint32_t Position(const std::vector<uint32_t>& Present, uint32_t Token) {
  const auto at = std::find(Present.begin(), Present.end(), Token);
  return static_cast<uint32_t>(at - Present.begin()) + 1;
}

// A name no field has, for a field on its way to a name another field
// still holds (two fields swapping names).
std::string FreeName(const TSimpleDBase& Engine, uint32_t& Counter) {
  // Counter rises across calls within one ApplyStructure, and each candidate is checked against
  // the engine's current names, so temporary names given earlier are skipped too.
  for (;;) {
    const std::string name = "ZQ" + std::to_string(++Counter);
    bool used = false;
    for (const DBField& field : Engine.Table.Fields)
      used = used || Upper(FieldNameText(field)) == name;
    if (!used) return name;
  }
}

}  // namespace

std::vector<PlannedField> CurrentStructure(const TSimpleDBase& Engine) {
  std::vector<PlannedField> fields;
  // Origin is the engine's 1-based number k; system fields are skipped, and since they stay last
  // the numbers of the listed fields are unaffected.
  for (uint32_t k = 1; k <= Engine.Table.FieldCount; ++k) {
    if (Engine.FieldIsSystem(k)) continue;
    const DBField& field = Engine.Table.Fields[k - 1];
    // The name as the grid shows it, read in the table's page.
    fields.push_back({k, Engine.FieldName(k), field.FieldType, field.FieldLength, field.FieldDecimals});
  }
  return fields;
}

int32_t ApplyStructure(TSimpleDBase& Engine, const std::vector<PlannedField>& Plan,
                       StructureOutcome& Outcome) {
  // Reset, so lists from an earlier run do not carry over.
  Outcome = StructureOutcome();
  // The planned fields' tokens in the engine's order as it changes.
  std::vector<uint32_t> present;
  // Because system fields sit last, each token's index plus one equals its engine field number.
  for (const PlannedField& field : CurrentStructure(Engine))
    present.push_back(field.Origin);
  auto planned = [&](uint32_t Origin) {
    return std::any_of(Plan.begin(), Plan.end(), [&](const PlannedField& F) { return F.Origin == Origin; });
  };
  // Deleted from the back, so the numbers in front stay valid.
  for (auto it = present.rbegin(); it != present.rend();) {
    if (planned(*it)) {
      ++it;
      continue;
    }
    const uint32_t at = Position(present, *it);
    const std::string name = FieldNameText(Engine.Table.Fields[at - 1]);
    const int32_t result = Engine.DBdeleteField(static_cast<uint32_t>(at), name);
    if (result != 0) {
      Outcome.FailedField = name;
      return result;
    }
    // std::next(it).base() points at the element *it names; the reverse iterator built from
    // erase's result points at the element before it, the next one to visit going backward.
    it = std::make_reverse_iterator(present.erase(std::next(it).base()));
  }

  // Renamed in two rounds, so that fields may trade names.
  uint32_t counter = 0;
  std::vector<const PlannedField*> renamed;
  // First round: every planned existing field whose name differs (ignoring case) takes a free
  // name, so A and B can swap: A→ZQ1, B→ZQ2, then ZQ1→B, ZQ2→A. A change of case alone counts as
  // no rename.
  for (const PlannedField& field : Plan) {
    if (field.Origin == 0) continue;
    const uint32_t at = Position(present, field.Origin);
    if (Upper(Engine.FieldName(at)) == Upper(field.Name)) continue;
    const int32_t result = Engine.DBrenameField(at, FreeName(Engine, counter));
    if (result != 0) {
      Outcome.FailedField = field.Name;
      return result;
    }
    renamed.push_back(&field);
  }
  for (const PlannedField* field : renamed) {
    const int32_t result = Engine.DBrenameField(Position(present, field->Origin), field->Name);
    if (result != 0) {
      Outcome.FailedField = field->Name;
      return result;
    }
  }

  bool refused = false;
  for (const PlannedField& field : Plan) {
    if (field.Origin == 0) continue;
    const uint32_t at = Position(present, field.Origin);
    const DBField& now = Engine.Table.Fields[at - 1];
    if (now.FieldType == field.Type && now.FieldLength == field.Length && now.FieldDecimals == field.Decimals)
      continue;
    std::vector<uint32_t> records;
    const int32_t result = Engine.DBchangeField(at, field.Type, field.Length, field.Decimals, records);
    // For example, 100 records with 3 listed give 97 converted.
    const auto converted = static_cast<uint32_t>(Engine.Table.RecordCount - records.size());
    // A refusal does not stop the loop, so every field with unconvertible values is listed before
    // returning.
    if (result == DBResult::ValuesRefused) {
      refused = true;
      Outcome.Refused.push_back({field.Name, converted, records});
    } else if (result == DBResult::ValuesCut) {
      Outcome.Cut.push_back({field.Name, converted, records});
    } else if (result != 0) {
      Outcome.FailedField = field.Name;
      return result;
    }
  }
  // No field is added or moved once values were refused.
  if (refused) return DBResult::ValuesRefused;

  for (std::size_t k = 0; k < Plan.size(); ++k) {
    const PlannedField& field = Plan[k];
    if (field.Origin != 0) continue;
    int32_t result = Engine.DBsetNewFieldData(field.Name, field.Type, field.Length);
    if (result == 0) {
      Engine.SetNewFieldDecimals(field.Decimals);
      result = Engine.AddField(field.Name, field.Type, field.Length);
    }
    if (result != 0) {
      Outcome.FailedField = field.Name;
      return result;
    }
    // The token goes last in present, mirroring the new field's place behind the fields already
    // there.
    present.push_back(kNewToken + static_cast<uint32_t>(k));
  }

  // Slots before k already hold their planned fields, so each move pulls from a later position;
  // e.g. present {2,1} and plan [1,2]: token 1 is at 2, moved to 1, then token 2 is already at 2.
  for (std::size_t k = 0; k < Plan.size(); ++k) {
    const uint32_t token = Plan[k].Origin != 0 ? Plan[k].Origin : kNewToken + static_cast<uint32_t>(k);
    const uint32_t at = Position(present, token);
    if (at == k + 1) continue;
    const int32_t result = Engine.DBmoveField(at, static_cast<uint32_t>(k + 1));
    if (result != 0) {
      Outcome.FailedField = Plan[k].Name;
      return result;
    }
    // Mirrors the engine's move in present, so later Position calls stay right.
    present.erase(present.begin() + (at - 1));
    present.insert(present.begin() + static_cast<std::ptrdiff_t>(k), token);
  }
  return 0;
}
