// Feeds arbitrary WebSocket messages to a window showing a screen with every kind of event
// target, as a hostile or broken page could send them.
#include "platform/ManualMainQueue.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/Text.h"
#include "ui/Window.h"
#include "ui/render/Frame.h"
#include "ui/render/Html.h"
#include "ui/web/ClientMessage.h"
#include "ui/web/UpdateEncoder.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace qb::ui;

namespace {

struct Model {
    std::string text;
    bool on = false;
    double value = 0.5;
    int choice = 0;
    int page = 0;
    bool sheet = true;
    std::vector<std::string> path{"a"};
    std::string tab = "one";
};

Node screen(Model& m) {
    auto path = Binding<std::vector<std::string>>([&m] { return m.path; },
                                                  [&m](std::vector<std::string> p) { m.path = p; });
    std::function<Node(const std::string&)> destination = [&m](const std::string& r) {
        return VStack({}, Text(r),
                      TextField("t", Binding<std::string>([&m] { return m.text; },
                                                          [&m](std::string v) { m.text = v; }))
                          .onSubmit([&m] { m.text.clear(); }),
                      Toggle(Text("on"),
                             Binding<bool>([&m] { return m.on; }, [&m](bool v) { m.on = v; })),
                      Slider(Binding<double>([&m] { return m.value; },
                                             [&m](double v) { m.value = v; }),
                             0, 1, 0.1),
                      SegmentedPicker({"a", "b"}, Binding<int>([&m] { return m.choice; },
                                                               [&m](int v) { m.choice = v; })),
                      PagedView(Binding<int>([&m] { return m.page; }, [&m](int v) { m.page = v; }),
                                nodes(Text("1"), Text("2"))),
                      Canvas([](CanvasContext&) {
                      }).onDrag([](const DragValue&) {}, [](const DragValue&) {}),
                      Text("tap")
                          .onTapGestureAt([](Point) {})
                          .keyboardShortcut("s", KeyModifiers::control))
            .navigationTitle(r);
    };
    return TabView(Binding<std::string>([&m] { return m.tab; }, [&m](std::string t) { m.tab = t; }),
                   {Tab{"one", "One", "ph-lock",
                        NavigationStack<std::string>(path, Text("root"), destination,
                                                     [](const std::string& r) { return r; })},
                    Tab{"two", "Two", "ph-x", Text("two")}})
        .sheet(
            Binding<bool>([&m] { return m.sheet; }, [&m](bool v) { m.sheet = v; }),
            [] { return Text("sheet"); },
            SheetOptions{{SheetDetent::medium, SheetDetent::large}, true});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qb::ManualMainQueue queue;
    static Model model;
    static Window window(queue, [] { return screen(model); });
    static std::vector<std::uint64_t> targets;
    if (targets.empty()) {
        window.update();
        for (auto const& [id, target] : window.frame().targets)
            targets.push_back(id);
    }
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto message = parseClientMessage(text)) {
        // Aim some events at real targets, as a page that lost track of the frame would.
        if (!targets.empty() && size > 0)
            message->event.target =
                data[0] % 2 ? targets[data[size - 1] % targets.size()] : message->event.target;
        window.dispatch(message->event);
    }
    queue.drain();
    if (window.hasFrame() && window.frame().presentations.empty())
        model.sheet = true;
    if (model.path.empty())
        model.path.push_back("b");
    (void)encodeUpdate(window.snapshot());
    return 0;
}
