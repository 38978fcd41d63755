/*
 * Forwards setImage and match to a MatchTemplateImpl that the constructor creates and the
 * destructor deletes, so it lives as long as the object.
 */
#include "tyk/cv/MatchTemplate.h"

#include "tyk/cv/MatchTemplateImpl.h"

namespace tyk {
namespace cv {

MatchTemplate::MatchTemplate() : _impl(new MatchTemplateImpl()) {}

MatchTemplate::~MatchTemplate() { delete _impl; }

void MatchTemplate::setImage(const core::image::Image& image) { _impl->setImage(image); }

void MatchTemplate::match(const core::image::Image& templ, core::Point* position, float* score) {
  _impl->match(templ, position, score);
}

} // namespace cv
} // namespace tyk
