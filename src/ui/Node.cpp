#include "ui/Node.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qb::ui {

Node::Node(NodeKind kind, std::string text, std::vector<Node> children,
           std::shared_ptr<const NodeData> data)
    : m_kind(kind), m_text(std::move(text)), m_children(std::move(children)),
      m_data(std::move(data)) {
}

} // namespace qb::ui
