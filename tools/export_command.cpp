#include "export_command.h"

#include "core/qv_block.h"
#include "core/qv_document.h"
#include "core/qv_export.h"

namespace tarvel {
namespace {

bool isSameFile(const std::filesystem::path& one, const std::filesystem::path& other)
{
    std::error_code missing; // a target that does not exist yet is no other file
    return std::filesystem::equivalent(one, other, missing);
}

} // namespace

std::filesystem::path defaultExportPath(const std::filesystem::path& modelFile)
{
    return modelFile.parent_path() / defaultExportName(modelFile.filename().string());
}

std::optional<Refusal> runExport(const ExportRequest& request, std::ostream& out)
{
    auto block = readQvBlock(request.modelFile);
    if (!block)
        return refusalOf(request.modelFile, block.failure());
    const QvDocument document(std::move(block).value(), 0);
    const auto text = qvExportText(document);
    if (!text)
        return refusalOf(request.modelFile, text.failure());

    if (request.toStandardOutput) {
        out.write(text.value().data(), static_cast<std::streamsize>(text.value().size()));
        return std::nullopt;
    }
    const auto target = request.outputFile.value_or(defaultExportPath(request.modelFile));
    // A model file named like its own export ("oval.qv") would be replaced by text.
    if (isSameFile(target, request.modelFile))
        return Refusal{target, "This is the model file itself; the export would replace it. "
                               "Nothing was written."};
    if (const auto written = writeQvExport(target, text.value()); !written)
        return refusalOf(target, written.failure());
    return std::nullopt;
}

} // namespace tarvel
