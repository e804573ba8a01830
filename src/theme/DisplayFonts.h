#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// A font for display text: the upright bold or italic black face of the bundled serif with
// lining numerals, or the system serif in the same weight when the files are missing.
struct DisplayFont {
    std::string faceName = {}; // the face inside the font file; empty for the system serif
    double size = 0;           // points
    int weight = 700;          // 700 bold (upright) or 900 black (italic)
    bool italic = false;
    bool liningNumerals = false;

    bool systemSerif() const { return faceName.empty(); }

    friend bool operator==(const DisplayFont&, const DisplayFont&) = default;
};

// A font file that was registered for this process, with the face it holds.
struct DisplayFontFile {
    std::string path;
    std::string faceName;
    int weight = 700;
    bool italic = false;
};

struct NavigationTitleFonts {
    DisplayFont largeTitle; // 32 points, scaled with the large-title text style
    DisplayFont title;      // inline titles: 18 points, scaled with the headline text style
};

// Finds a resource file by name and extension; nothing when it is not there.
using FontFileLookup =
    std::function<std::optional<std::string>(std::string_view name, std::string_view extension)>;

// The display face: registers the two font files once and keeps the fonts built from them.
class DisplayFonts {
public:
    static constexpr std::string_view uprightFace = "PlayfairDisplayRoman-Bold";
    static constexpr std::string_view italicFace = "PlayfairDisplayItalic-Black";
    static constexpr std::string_view uprightResource = "PlayfairDisplay";
    static constexpr std::string_view italicResource = "PlayfairDisplay-Italic";

    explicit DisplayFonts(FontFileLookup lookup);

    // Whether both files were found. The first call registers them, exactly once even when
    // two threads ask together; the italic file is looked up only when the upright one is there.
    bool registered();

    // The files registered so far (the upright one stays registered without the italic one).
    std::vector<DisplayFontFile> files();

    // The named face at `size` points with lining numerals.
    static DisplayFont coreText(std::string_view faceName, double size);

    // The font for display text; faces of the registered files are cached by face and size,
    // the system serif fallbacks are not. Main thread only.
    DisplayFont font(double size, bool italic);

    // What the navigation bars' titles are set in; nothing when the files were not found.
    std::optional<NavigationTitleFonts> navigationTitleFonts();

    std::vector<std::string> cacheKeys() const;

    // The face name, "/" and the size as a double prints ("PlayfairDisplayRoman-Bold/22.0").
    static std::string cacheKey(std::string_view faceName, double size);

private:
    void registerFiles();

    FontFileLookup m_lookup;
    std::once_flag m_once;
    bool m_registered = false;
    std::vector<DisplayFontFile> m_files;
    std::map<std::string, DisplayFont, std::less<>> m_cache;
};

// The shortest text that reads back as `value`, always with a decimal point or exponent
// (18 gives "18.0", 15.5 gives "15.5").
std::string doubleText(double value);

} // namespace qb
