/*
 * Makes a step that is not yet linked to any neighbour and names it from the translated word plus
 * the chart's current step count.
 */
#include "canvo/sfc/model/NewStep.h"

#include <QCoreApplication>

#include "canvo/sfc/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"

namespace canvo {
namespace sfc {
namespace model {

std::string defaultStepName() {
  return QCoreApplication::translate("canvo::sfc::model::Model", "Step",
                                     "a new step's name before its number")
      .toStdString();
}

boost::shared_ptr<morlin::sfc::SFCSimple> createStep(const boost::shared_ptr<morlin::sfc::Model>& chart) {
  const auto step = morlin::sfc::SFCSimple::create(chart, util::XTime(Model::defaultTimeSlice()));
  // The count can hit a name in use: with Step0 deleted from Step0, Step1 and Step2 it gives Step2
  // again.
  step->setName(chart->generateUniqueSimpleName(defaultStepName() + std::to_string(chart->numSFCSimples())));
  return step;
}

} // namespace model
} // namespace sfc
} // namespace canvo
