#include "format/cleaner.hpp"

#include "core/files.hpp"
#include "core/paths.hpp"

namespace korv {

bool cleaner::clean_files(const ProjectText& project) {
    result_folder_ = remove_extension(project.path()) + ".res/";
    copy_name_ = result_folder_ + strip_directory(project.path());
    if (!make_directory(result_folder_)) return false;
    OutputFile copy(copy_name_);
    copy_written_ = copy.is_open();
    copy << project.text();
    return copy.finish();
}

void cleaner::delete_temporary_files() {
    if (copy_written_) delete_file_if_exists(copy_name_);
    copy_written_ = false;
}

}  // namespace korv
