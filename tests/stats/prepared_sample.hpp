#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "stats/pop_genetics.hpp"
#include "support/opened_project.hpp"
#include "support/string_document.hpp"

namespace korv::test {

/// One sample, P, ready for analysis. `keys` change the profile of standard haplotypic data.
struct PreparedSample : OpenedProject {
    PreparedSample(std::string_view keys, std::string_view lines, Form form = Form::html)
        : OpenedProject(project_file(keys, one_sample(lines))), out(form) {
        EXPECT_TRUE(read && prepare()) << log.str();
        log.str("");
        options.current_project_path = "p.kvp";
    }

    PopGenetics& sample() { return dynamic_cast<PopGenetics&>(project.samples[0]); }

    settings options;
    StringDocument out;
};

}  // namespace korv::test
