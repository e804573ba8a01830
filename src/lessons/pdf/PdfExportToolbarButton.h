#pragma once

#include "lessons/pdf/StudySheet.h"
#include "ui/View.h"

#include <functional>
#include <string>

namespace qb {

class AppModel;

// The toolbar button that exports the screen's cheat sheet. A tap asks the screen for the
// sheet, renders and writes it in the background and hands the file to the browser as a
// download; a tap while an export runs does nothing. The screen hears how it went through
// `onStatus`: the "pdf_failed" text and false when no file could be written, an empty text and
// true after a success (which clears an earlier failure). While the sheet is made the button
// shows a spinner; a sheet finished after its screen was left is still handed to the browser.
struct PdfExportToolbarButton {
    AppModel* vm;
    std::function<StudySheet()> sheetProvider;
    std::function<void(const std::string& message, bool ok)> onStatus;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
