// The record of a calculation as JSON.
#include <array>

#include "app/eval/batch.h"
#include "app/eval/json.h"

namespace h2oprops::batch {
namespace {

template <class Group>
struct Field {
    std::string_view name;
    float Group::*member;
};

constexpr std::array<Field<PropertyValues>, 24> propertyFields{{
    {"vLiquid", &PropertyValues::vLiquid},
    {"vVapour", &PropertyValues::vVapour},
    {"rhoLiquid", &PropertyValues::rhoLiquid},
    {"rhoVapour", &PropertyValues::rhoVapour},
    {"hLiquid", &PropertyValues::hLiquid},
    {"hVapour", &PropertyValues::hVapour},
    {"sLiquid", &PropertyValues::sLiquid},
    {"sVapour", &PropertyValues::sVapour},
    {"eLiquid", &PropertyValues::eLiquid},
    {"eVapour", &PropertyValues::eVapour},
    {"volume", &PropertyValues::volume},
    {"mass", &PropertyValues::mass},
    {"enthalpyTotal", &PropertyValues::enthalpyTotal},
    {"entropyTotal", &PropertyValues::entropyTotal},
    {"energyTotal", &PropertyValues::energyTotal},
    {"quality", &PropertyValues::quality},
    {"voidFraction", &PropertyValues::voidFraction},
    {"rho", &PropertyValues::rho},
    {"v", &PropertyValues::v},
    {"h", &PropertyValues::h},
    {"s", &PropertyValues::s},
    {"e", &PropertyValues::e},
    {"psatOfT", &PropertyValues::psatOfT},
    {"tsatOfP", &PropertyValues::tsatOfP},
}};

constexpr std::array<Field<DerivativeValues>, 29> derivativeFields{{
    {"drhoDpLiquid", &DerivativeValues::drhoDpLiquid},
    {"drhoDtLiquid", &DerivativeValues::drhoDtLiquid},
    {"drhoDpVapour", &DerivativeValues::drhoDpVapour},
    {"drhoDtVapour", &DerivativeValues::drhoDtVapour},
    {"dhDpLiquid", &DerivativeValues::dhDpLiquid},
    {"dhDtLiquid", &DerivativeValues::dhDtLiquid},
    {"dhDpVapour", &DerivativeValues::dhDpVapour},
    {"dhDtVapour", &DerivativeValues::dhDtVapour},
    {"dpDrho", &DerivativeValues::dpDrho},
    {"dpDh", &DerivativeValues::dpDh},
    {"dtDrho", &DerivativeValues::dtDrho},
    {"dtDh", &DerivativeValues::dtDh},
    {"dpCoefMass", &DerivativeValues::dpCoefMass},
    {"dpCoefEnthalpy", &DerivativeValues::dpCoefEnthalpy},
    {"dpCoefVolume", &DerivativeValues::dpCoefVolume},
    {"dpCoefVapourMass", &DerivativeValues::dpCoefVapourMass},
    {"dpCoefLiquidMass", &DerivativeValues::dpCoefLiquidMass},
    {"dtsatDp", &DerivativeValues::dtsatDp},
    {"dpsatDt", &DerivativeValues::dpsatDt},
    {"drhoDp", &DerivativeValues::drhoDp},
    {"drhoDt", &DerivativeValues::drhoDt},
    {"dhDp", &DerivativeValues::dhDp},
    {"dhDt", &DerivativeValues::dhDt},
    {"dsDpLiquid", &DerivativeValues::dsDpLiquid},
    {"dsDtLiquid", &DerivativeValues::dsDtLiquid},
    {"dsDpVapour", &DerivativeValues::dsDpVapour},
    {"dsDtVapour", &DerivativeValues::dsDtVapour},
    {"dsDp", &DerivativeValues::dsDp},
    {"dsDt", &DerivativeValues::dsDt},
}};

constexpr std::array<Field<TransportValues>, 18> transportFields{{
    {"cpLiquid", &TransportValues::cpLiquid},
    {"cpVapour", &TransportValues::cpVapour},
    {"muLiquid", &TransportValues::muLiquid},
    {"muVapour", &TransportValues::muVapour},
    {"betaLiquid", &TransportValues::betaLiquid},
    {"betaVapour", &TransportValues::betaVapour},
    {"kappaLiquid", &TransportValues::kappaLiquid},
    {"kappaVapour", &TransportValues::kappaVapour},
    {"cp", &TransportValues::cp},
    {"mu", &TransportValues::mu},
    {"beta", &TransportValues::beta},
    {"kappa", &TransportValues::kappa},
    {"soundLiquid", &TransportValues::soundLiquid},
    {"soundVapour", &TransportValues::soundVapour},
    {"sound", &TransportValues::sound},
    {"cvLiquid", &TransportValues::cvLiquid},
    {"cvVapour", &TransportValues::cvVapour},
    {"cv", &TransportValues::cv},
}};

// A value group that gains a field must gain a row here as well.
static_assert(sizeof(PropertyValues) == propertyFields.size() * sizeof(float));
static_assert(sizeof(DerivativeValues) == derivativeFields.size() * sizeof(float));
static_assert(sizeof(TransportValues) == transportFields.size() * sizeof(float));

template <class Group, std::size_t N>
std::string groupJson(const Group& group, const std::array<Field<Group>, N>& fields) {
    JsonObject object;
    for (const auto& field : fields) object.number(field.name, group.*field.member);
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
    object.raw("properties", groupJson(record.properties, propertyFields));
    object.raw("derivatives", groupJson(record.derivatives, derivativeFields));
    object.raw("transport", groupJson(record.transport, transportFields));
    object.text("messageLine", messages.trimmed());
    return std::move(object).finish();
}

}  // namespace h2oprops::batch
