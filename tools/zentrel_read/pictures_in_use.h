#pragma once
// The folder of replacement pictures that zentrel-read reads with: by default the folder
// "pictures" beside the program, as for Zentrel itself; what that folder holds; and a scope
// that sets the screen layer's picture folder and puts the previous one back.

#include <string>
#include <vector>

namespace zentrel_read {

// "pictures" beside the running program's file; empty when the program's path is unknown.
std::string DefaultPicturesFolder();

struct PicturesFolderInfo {
    std::string folder;
    bool exists = false;
    // The numbers of the bmp_NNNN.bmp files in it, ascending.
    std::vector<int> replaced;
};

// Looks at the folder (never fails: a folder that cannot be listed counts as absent).
PicturesFolderInfo LookAtPicturesFolder(const std::string& folder);

// The screen layer reads pictures from `folder` for the scope's lifetime.
class PicturesFolderScope {
public:
    explicit PicturesFolderScope(const std::string& folder);
    PicturesFolderScope(const PicturesFolderScope&) = delete;
    PicturesFolderScope& operator=(const PicturesFolderScope&) = delete;
    ~PicturesFolderScope();

private:
    std::string previous_;
};

}  // namespace zentrel_read
