// The record of a calculation as JSON.
#include "app/eval/batch.h"
#include "app/eval/json.h"
#include "h2oprops/solver/fields.h"

namespace h2oprops::batch {
namespace {

template <class Group>
std::string groupJson(const Group& group, std::span<const GroupField<Group>> fields) {
    JsonObject object;
    for (const auto& field : fields) object.number(field.info.name, group.*field.member);
    return std::move(object).finish();
}

}  // namespace

std::string stateJson(const StateRecord& record, const MessageLine& messages) {
    JsonObject object;
    object.number("pressure", record.pressure);
    object.number("temperature", record.temperature);
    object.integer("flag", record.flag);
    object.integer("choice", record.choice);
    object.number("choiceValue", record.choiceValue);
    object.number("tolerance", record.tolerance);
    object.integer("iterations", record.iterations);
    object.integer("region", static_cast<std::int32_t>(record.region));
    object.text("solverMessage", record.solverMessage.trimmed());
    object.number("screenNumber", record.screenNumber);
    object.text("answer", std::string_view(&record.answer, 1));
    object.raw("properties", groupJson(record.properties, propertyFields()));
    object.raw("derivatives", groupJson(record.derivatives, derivativeFields()));
    object.raw("transport", groupJson(record.transport, transportFields()));
    object.text("messageLine", messages.trimmed());
    return std::move(object).finish();
}

}  // namespace h2oprops::batch
