// Sample tables for templates checked without a database: one table per
// declared pipeline, rows of made-up values by field type, detail rows
// matching their master's links.
#pragma once

#include "MemData.h"
#include "TemplateReader.h"

#include <memory>
#include <vector>

namespace cave::report::tools {

struct SampleTables {
    std::vector<std::pair<QString, std::unique_ptr<memdata::MemData>>> tables;
};

SampleTables makeSampleTables(const QList<PipelineDeclaration>& pipelines, int rows);

} // namespace cave::report::tools
