#include "lessons/pdf/PdfExportToolbarButton.h"

#include "lessons/pdf/SheetFolder.h"
#include "lessons/pdf/StudyPdfExporter.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "platform/MainQueue.h"
#include "platform/WorkQueue.h"
#include "theme/kit/PhIconView.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/State.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace qb {

namespace {

// What the button keeps of its screen while it is on screen. Only the main thread touches it;
// the export running in the background holds it weakly, so a result that comes back after the
// screen has gone tells that screen nothing.
struct PdfExportSlot {
    std::function<void(const std::string&, bool)> onStatus;
    std::string failedText;

    void report(bool written) const {
        if (onStatus)
            onStatus(written ? std::string() : failedText, written);
    }
};

} // namespace

ui::Node PdfExportToolbarButton::body(ui::ViewContext& context) const {
    auto slot = context
                    .stateWith<std::shared_ptr<PdfExportSlot>>(
                        [] { return std::make_shared<PdfExportSlot>(); })
                    .get();
    const ui::State<bool> running = context.state<bool>(false);
    AppModel* m = vm;
    const ui::PageActions page = context.page();
    auto tap = [m, slot, running, page, provider = sheetProvider, status = onStatus,
                failed = tr(*m, "pdf_failed")] {
        if (running.get() || !provider)
            return;
        running.set(true);
        slot->onStatus = status;
        slot->failedText = failed;
        MainQueue* main = &m->mainQueue();
        // An export that throws ends as one that could not write, so the button works again.
        auto onFailure = [main, running,
                          weak = std::weak_ptr<PdfExportSlot>(slot)](const std::string&) {
            main->post([running, weak] {
                running.set(false);
                if (auto owner = weak.lock())
                    owner->report(false);
            });
        };
        m->documentQueue().post(
            onFailure, [sheet = provider(), main, page, running,
                        weak = std::weak_ptr<PdfExportSlot>(slot)](std::stop_token) {
                auto written = StudyPdfExporter::writeSheet(sheet, sheetFolder());
                main->post([page, running, weak, written = std::move(written)]() mutable {
                    running.set(false);
                    const bool ok = written.has_value();
                    // The file is offered even when its screen was left meanwhile: the download
                    // belongs to the window, and a sheet asked for is not dropped unseen.
                    if (written)
                        page.download(std::move(written->fileName), "application/pdf",
                                      std::move(written->bytes));
                    if (auto owner = weak.lock())
                        owner->report(ok);
                });
            });
    };
    // While the sheet is made, a spinner in place of the icon says the tap was heard.
    ui::Node label = running.get() ? ui::ProgressView().frame(20, 20)
                                   : ui::Node(PhIconView{PhIcon::filePdf, 20});
    return ui::Button(std::move(label), std::move(tap))
        .accessibilityLabel(tr(*m, running.get() ? "pdf_working" : "pdf_export"))
        .accessibilityIdentifier(running.get() ? "pdf-export-working" : "pdf-export");
}

} // namespace qb
