#include "app/PlaceholderScreen.h"

#include "ui/Image.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

using namespace ui;

Node placeholderScreen() {
    return VStack({.alignment = HorizontalAlignment::center, .spacing = 14},
                  Icon("ph-book-open-text").frame(44, 44).foregroundColor(Color::rgb(0xD9612A)),
                  Text("Quillbrook")
                      .font(Font::custom("Playfair Display", 34, TextStyle::largeTitle).bold()),
                  Text("The study screens are on their way.")
                      .font(Font::system(TextStyle::subheadline))
                      .foregroundColor(Color::rgb(0x5E564C)))
        .padding(24)
        .frame({.maxWidth = infinity, .maxHeight = infinity})
        .background(Color::rgb(0xFAF5EC))
        .foregroundColor(Color::rgb(0x17130F));
}

} // namespace qb
