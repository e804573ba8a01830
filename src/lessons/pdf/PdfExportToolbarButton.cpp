#include "lessons/pdf/PdfExportToolbarButton.h"

#include "lessons/pdf/SheetFolder.h"
#include "lessons/pdf/StudyPdfExporter.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "platform/MainQueue.h"
#include "platform/WorkQueue.h"
#include "theme/kit/PhIconView.h"
#include "ui/Controls.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace qb {

namespace {

// What the button keeps while it is on screen. Only the main thread touches it; the export
// running in the background holds it weakly, so a result that comes back after the screen
// has gone does nothing.
struct PdfExportSlot {
    bool running = false;
    std::optional<std::filesystem::path> shareUrl;
    std::function<void(const std::string&, bool)> onStatus;
    ui::PageActions page;
    std::string failedText;

    void finish(std::optional<WrittenSheet> written) {
        running = false;
        if (!written) {
            if (onStatus)
                onStatus(failedText, false);
            return;
        }
        shareUrl = written->file;
        if (onStatus)
            onStatus(std::string(), true);
        page.download(std::move(written->fileName), "application/pdf", std::move(written->bytes));
    }
};

} // namespace

ui::Node PdfExportToolbarButton::body(ui::ViewContext& context) const {
    auto slot = context
                    .stateWith<std::shared_ptr<PdfExportSlot>>(
                        [] { return std::make_shared<PdfExportSlot>(); })
                    .get();
    AppModel* m = vm;
    const ui::PageActions page = context.page();
    auto tap = [m, slot, page, provider = sheetProvider, status = onStatus,
                failed = tr(*m, "pdf_failed")] {
        if (slot->running || !provider)
            return;
        slot->running = true;
        slot->onStatus = status;
        slot->page = page;
        slot->failedText = failed;
        MainQueue* main = &m->mainQueue();
        // An export that throws ends as one that could not write, so the button works again.
        auto onFailure = [main, weak = std::weak_ptr<PdfExportSlot>(slot)](const std::string&) {
            main->post([weak] {
                if (auto owner = weak.lock())
                    owner->finish(std::nullopt);
            });
        };
        m->documentQueue().post(
            onFailure,
            [sheet = provider(), main, weak = std::weak_ptr<PdfExportSlot>(slot)](std::stop_token) {
                auto written = StudyPdfExporter::writeSheet(sheet, sheetFolder());
                main->post([weak, written = std::move(written)]() mutable {
                    if (auto owner = weak.lock())
                        owner->finish(std::move(written));
                });
            });
    };
    return ui::Button(ui::Node(PhIconView{PhIcon::filePdf, 20}), std::move(tap))
        .accessibilityLabel(tr(*m, "pdf_export"));
}

} // namespace qb
