#ifndef MORLIN_SDF_MODEL_CONNECTORDIRECTIONTYPE_H
#define MORLIN_SDF_MODEL_CONNECTORDIRECTIONTYPE_H

namespace morlin {
namespace sdf {

/// Whether a connector takes values in or hands them out.
enum ConnectorDirectionType { CONNECTOR_IN = 0, CONNECTOR_OUT = 1 };

} // namespace sdf
} // namespace morlin

#endif
