#include "app/root/UpdateAccessory.h"

#include "app/UpdateBanner.h"
#include "model/AppModel.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

namespace qb {

ui::Node UpdateAccessory::body(ui::ViewContext& context) const {
    using namespace ui;
    const Palette& palette = context.env<PaletteKey>();
    const UpdateState& update = vm->update();

    Node lead = update.status == "downloading" ? ProgressView()
                                               : Node(PhIconView{PhIcon::arrowSquareDown, 18})
                                                     .foregroundColor(uiColor(palette.accent.text));
    Node line = Text(updateBannerText(vm->content(), vm->lang(), update))
                    .font(Font::system(TextStyle::subheadline))
                    .foregroundColor(uiColor(palette.ink));
    AppModel* model = vm;
    Node install =
        If(update.canInstall,
           Button(Text(vm->content().tr("update_install", vm->lang()))
                      .font(Font::system(TextStyle::subheadline).weight(FontWeight::semibold))
                      .foregroundColor(uiColor(palette.accent.onSolid))
                      .padding(Edges::horizontal, 14)
                      .padding(Edges::vertical, 7)
                      .background(Capsule().fill(uiColor(palette.accent.solid))),
                  [model] { model->installUpdate(); }));

    return HStack({.alignment = VerticalAlignment::center, .spacing = 10}, std::move(lead),
                  std::move(line), Spacer(), std::move(install))
        .padding(Edges::horizontal, 4);
}

} // namespace qb
