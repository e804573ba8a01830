#include "video/LessonQuiz.h"

namespace qb {

JList lessonQuiz(const J& lesson) {
    for (const char* key : {"quiz", "readQuiz", "listenQuiz"})
        if (auto items = lesson.arr(key); !items.empty())
            return items;
    return {};
}

} // namespace qb
