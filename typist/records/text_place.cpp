/*
 * Looks up and stores one text's place as a row of name, size and word in a row file that holds
 * several texts. Both directions pass the name through RowFile_FieldSafe, so a name saved is
 * looked up again under the same key.
 */
#include "records/text_place.h"

#include "records/row_file.h"

std::string TextPlace_Name(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return RowFile_FieldSafe(slash == std::string::npos ? path : path.substr(slash + 1));
}

int TextPlace_Load(const std::string& path, const std::string& name, long long bytes,
                   std::string* warning) {
    RowFile file;
    std::string error;
    if (!RowFile_Read(path, kTextPlaceHeader, kTextPlaceColumns, &file, &error)) {
        *warning = "TYPIST: cannot read \"" + path + "\" (" + error + "), the text starts over";
        return 0;
    }
    if (!file.ours) {
        *warning = "TYPIST: \"" + path + "\" is not a file of text places, it is left alone";
        return 0;
    }
    const RowFields* row = RowFile_Find(file, RowFile_FieldSafe(name));
    if (row == nullptr) {
        return 0;
    }
    long long size = 0;
    long long word = 0;
    if (!RowFile_Number((*row)[1], 0, kTextPlaceMaxBytes, &size) ||
        !RowFile_Number((*row)[2], 0, kTextPlaceMaxWord, &word)) {
        *warning = "TYPIST: \"" + path + "\": the place in \"" + name +
                   "\" is damaged, the text starts over";
        return 0;
    }
    // A different size counts as another text, so word 120 saved at 5000 bytes gives 0 at 5001.
    // The bound checked above keeps the word within an int.
    return size == bytes ? static_cast<int>(word) : 0;
}

bool TextPlace_Save(const std::string& path, const std::string& name, long long bytes, int word,
                    std::string* warning) {
    std::string error;
    RowFields row = {RowFile_FieldSafe(name), std::to_string(bytes), std::to_string(word)};
    // The new row replaces the current one whole, so the callback ignores its argument.
    const bool saved = RowFile_Write(
        path, kTextPlaceHeader, kTextPlaceColumns, row[0],
        [&row](const RowFields* /*current*/) { return row; }, kTextPlaceMaxTexts, &error);
    if (!saved) {
        *warning =
            "TYPIST: cannot write \"" + path + "\" (" + error + "), the place is not remembered";
    }
    return saved;
}
