#pragma once

#include "platform/report/template/node.h"

namespace quvex::report {

/// The `<style>` and `<part>` elements that every template can use without declaring them.
const Node &houseStyle();

} // namespace quvex::report
