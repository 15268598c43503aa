#include <gmock/gmock.h>

#include "settings/sum_stat.hpp"
#include "settings/summary_files.hpp"
#include "support/console.hpp"
#include "support/scratch_folder.hpp"

namespace korv {
namespace {

void open_tables(std::string_view request) {
    test::write_file("glbstreams.txt", request);
    initialize_korvanel_global_objects(read_global_flags());
}

TEST(SummaryFiles, GrowByABlockForEachBatchButForOne) {
    test::ScratchFolder folder;
    for (const char* row : {"first\n", "second\n"}) {
        open_tables("my_\r\n_TAJIMA_ \r\n_fu_fs_\r\n_THETA_\r\n_MISMATCH_");
        EXPECT_FALSE(summary_stream(SummaryFile::tajima) || summary_stream(SummaryFile::fu_fs));
        *summary_stream(SummaryFile::theta) << row;
        *summary_stream(SummaryFile::only_mismatch_sp) << row;
        close_global_streams();
    }
    EXPECT_FALSE(summary_stream(SummaryFile::theta));
    const std::string opening =
        "\n\n" + std::string(67, '-') + "\nKorvanel batch run summary file\"\n\tfile_name\n";
    EXPECT_EQ(test::read_file("my_theta.sum"), opening + "first\n" + opening + "second\n");
    EXPECT_EQ(test::read_file("my_only_mismatch_sp.txt"), "Mismatch distributions\nsecond\n");
}

TEST(SummaryFiles, TakeTheFirstLineForThePrefixAndReportABadOne) {
    test::ScratchFolder folder;
    test::Console console;
    open_tables("_THETA_\n");
    EXPECT_FALSE(summary_stream(SummaryFile::theta));
    open_tables("absent/\n_AMOVA_RES_\n");
    close_global_streams();
    EXPECT_EQ(console.text(), "Unable to write 'absent/amovares.sum'\n");
}

TEST(SumStat, WritesTheFamiliesOfTheDataTypeInTheirOrder) {
    using enum TSumStat::Family;
    TSumStat record;
    record.store(PAIRWISE_FST, {0.1, 0.2, 1.0 / 3});
    record.store(has_FCT, {0.5});
    record.store(ALL_S, {7});
    record.store(ALL_NGW, {1, 2, 3});
    record.group_level = true;
    record.write_header(DataType::rflp);
    record.write_values(DataType::rflp);
    record.group_level = false;
    record.write_header(DataType::microsat);
    record.write_values(DataType::microsat);
    EXPECT_EQ(record.header_text,
              "gr_S_1\tgr_FCT\tgr_FST_2_1\tgr_FST_3_1\tgr_FST_3_2\t"
              "NGW_1\tNGW_2\tNGW_3\tmean_NGW\tsd_NGW\tFCT\tFST_2_1\tFST_3_1\tFST_3_2\t\n");
    EXPECT_EQ(record.values_text, "7\t0.5\t0.1\t0.2\t0.333333\t1\t2\t3\t2\t1\t0.5\t0.1\t0.2\t0.333333\t\n");
}

}  // namespace
}  // namespace korv
