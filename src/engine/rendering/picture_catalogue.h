#pragma once
// The content's pictures by name: every .svg and .png file of the picture folder
// (content/pictures), named by its file name without the extension. Scene files check the
// pictures they name against it; reading the files is left to a front end that draws.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "platform/render.h"

namespace orbivore::engine {

class PictureCatalogue {
public:
    // Reads the names in `folder`. A missing folder holds no pictures; two files of one name
    // (a.svg and a.png) are refused. Other files are left alone.
    static Result<PictureCatalogue> read(const std::filesystem::path& folder);

    PictureRef find(std::string_view name) const;
    std::vector<std::string> names() const;
    std::size_t size() const { return pictures_.size(); }

private:
    std::map<std::string, PictureRef, std::less<>> pictures_;
};

}  // namespace orbivore::engine
