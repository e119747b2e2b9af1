#pragma once
// The user's picture folder: a folder (normally "pictures" beside the program) whose files
// bmp_NNNN.bmp, NNNN the resource number with at least four digits, 24 or 32 bits per pixel,
// rows bottom-up or top-down, take the place of the program's bitmap resource NNNN wherever
// it is used (LoadBitmapResource, the template search). A missing file means the built-in
// picture, silently; a file that is there but cannot be used means the built-in picture and
// a message naming the file, kept for the program to show, once per file.
//
// The folder and the messages are process-wide, set by the program at start and read on the
// UI thread only.

#include <string>
#include <vector>

#include "screen/cx_image.h"

namespace screen {

// Sets the folder ("" for none) and empties the template cache, so that every picture is
// looked up afresh.
void SetPictureFolder(const std::string& folder);
const std::string& PictureFolder();

// The folder "pictures" beside the program file `programPath` (a full path as the platform's
// ModuleFileName gives it; '\' and '/' both separate folders); "" for an empty path.
std::string PictureFolderBeside(const std::string& programPath);

// "bmp_0988.bmp" for 988: the file that replaces resource `number` (its low 16 bits).
std::string PictureFileName(int number);

// Fills `image` with the user's picture for resource `number` (its low 16 bits) as a 24-bit
// picture. False when there is no folder, no such file, or the file cannot be used; the last
// adds a message to PictureProblems the first time.
bool LoadUserPicture(int number, CxImage& image);

// "<file>: not a readable 24- or 32-bit BMP file; using the built-in picture", one per file,
// oldest first.
const std::vector<std::string>& PictureProblems();
void ClearPictureProblems();

}  // namespace screen
