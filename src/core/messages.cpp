#include "core/messages.hpp"

namespace korv {

// Users' scripts match these texts: their spelling and trailing blanks must not be tidied.
std::string_view message_text(Message message) {
    using enum Message;
    switch (message) {
        case not_enough_memory: return "not enough memory";
        case array_out_of_bounds: return "array out of bounds";
        case ill_defined_structure: return "ill-defined genetic structure";
        case too_many_elements_to_permute: return "too many elements to permute distance matrix";
        case missing_var_a_file: return "missing file (Var A null distribution)";
        case missing_var_b_file: return "missing file (Var B null distribution)";
        case missing_var_c_file: return "missing file (Var C null distribution)";
        case missing_var_d_file: return "missing file (Var D null distribution)";
        case missing_bnum_file: return "missing file (BNumMat)";
        case invalid_stream: return "invalid stream";
        case invalid_bnum_file: return "invalid BNumMat file";
        case missing_haplotype_labels: return "missing haplotype label(s)";
        case error_reading_haplotype_labels: return "error while reading haplotype labels";
        case error_reading_matrix_values: return "error while reading distance matrix";
        case missing_matrix_size: return "no value assigned to \"MatrixSize\"";
        case invalid_matrix_size: return "invalid value assigned to \"MatrixSize\"";
        case invalid_label_position: return "invalid value assigned to \"LabelPosition\"";
        case reading_external_matrix: return "reading distance matrix in external file";
        case error_reading_external_matrix: return "error while reading distance matrix in external file";
        case keyword_after_matrix_data: return "unexpected keyword after \"MatrixData\"";
        case missing_matrix_file_name: return "missing file name for external distance matrix";
        case error_reading_matrix_data: return "error while reading distance matrix data";
        case matrix_data_not_found: return "\"MatrixData\" section not found";
        case unexpected_matrix_keyword: return "unexpected keyword in [DistanceMatrix] section";
        case error_reading_distance_matrix: return "error while reading distance matrix";
        case invalid_rflp_data: return "invalid RFLP data";
        case invalid_dna_data: return "invalid DNA data";
        case invalid_microsat_data: return "invalid MICROSAT data";
        case matrix_haplotype_not_in_samples:
            return "haplotype defined in distance matrix is not found in samples";
        case no_matrix_labels: return "warning, no labels defined for distance matrix";
        case invalid_distance_matrix_size: return "invalid distance matrix size";
        case haplotype_already_defined: return "haplotype already defined";
        case missing_haplotype_data: return "missing haplotype data";
        case unreadable_haplotype_data: return "unable to read haplotype data";
        case bad_hapl_list_name: return "bad value assigned to \"HaplListName\"";
        case reading_external_haplotypes: return "reading haplotype list in external file";
        case cannot_open_haplotype_file: return "unable to open external haplotype file";
        case error_reading_haplotype_file: return "error while reading external haplotype file";
        case invalid_hapl_list_keyword: return "invalid keyword assigned to \"HaplList\"";
        case missing_hapl_list_braces: return "missing braces after HaplList";
        case error_reading_haplotype_list: return "error while reading haplotype list";
        case invalid_haplotype_section_keyword: return "invalid keyword in section [HaplotypeDefinition]";
        case cannot_open_matrix_file: return "unable to open matrix file";
        case error_reading_matrix: return "error while reading matrix";
        case matrix_sizes_differ: return "attempt to operate on two matrices of different size";
        case cannot_open_structure_file: return "unable to open external structure file";
        case invalid_structure_name: return "invalid value assigned to \"StructureName\"";
        case invalid_nb_groups_value: return "invalid value assigned to \"NbGroups\"";
        case invalid_dist_mat_label: return "invalid value assigned to \"DistMatLabel\"";
        case unknown_number_of_groups: return "unknown number of groups";
        case missing_group_opening_brace: return "missing opening brace for group definition";
        case unknown_sample_name: return "unknown sample name";
        case missing_group_closing_brace: return "missing closing brace for group definition";
        case too_many_groups: return "too many groups defined in [Structure]";
        case invalid_structure_keyword: return "invalid keyword in section [Structure]";
        case invalid_keyword_value: return "invalid value assigned to keyword";
        case invalid_structure_name_value: return "invalid value assigned to \"StructureName\"";
        case invalid_dist_mat_label_value: return "invalid value assigned to \"DistMatLabel\"";
        case cannot_build_haplotype_table: return "unable to build haplotype table";
        case invalid_data_or_output: return "invalid data or output";
        case invalid_contingency_index: return "invalid index in contingency table";
        case samples_must_begin_with_name: return "section [Samples] must begin with \"SampleName\"";
        case invalid_sample_name: return "invalid value assigned to \"SampleName\"";
        case unreadable_sample_data: return "unable to read sample data";
        case missing_sample_closing_brace: return "missing closing brace in sample definition";
        case duplicate_sample_name: return "two samples have the same name: renaming second sample";
        case invalid_sample_size: return "invalid value assigned to \"SampleSize\"";
        case invalid_samples_keyword: return "invalid keyword in section [Samples]";
        case population_without_data: return "a population has no defined data";
        case phenotypes_differ_in_loci: return "phenotypes have different number of loci";
        case haplotypes_differ_in_loci: return "haplotypes have different number of loci";
        case samples_differ_in_loci: return "samples do not have the same number of loci";
        case no_degrees_of_freedom: return "no degrees of freedom left";
        case missing_genotypic_data: return "missing value for \"GenotypicData\": setting to default";
        case invalid_genotypic_data: return "invalid value assigned to \"GenotypicData: setting to default\"";
        case invalid_data_type_value: return "invalid value assigned to \"DataType\": setting to default";
        case missing_loci_labels: return "missing loci labels";
        case missing_used_hapl_list: return "missing value for \"UsedHaplList\": setting to default";
        case missing_missing_data: return "missing value for \"MissingData\": setting to default";
        case missing_locus_listing: return "missing value for \"LocusListing\": setting to default";
        case invalid_locus_listing: return "invalid value for \"LocusListing\": setting to default";
        case invalid_nb_loci: return "invalid value for \"NbLoci\": setting to default";
        case invalid_locus_separator: return "invalid value for \"LocusSeparator\": setting to default";
        case missing_individual_level: return "missing value for \"IndividualLevel\"";
        case invalid_individual_level: return "invalid value for \"IndividualLevel\": setting to default";
        case missing_interleave: return "missing value for \"Interleave\": setting to default";
        case invalid_interleave: return "invalid value for \"Interleave\": setting to default";
        case invalid_frequency: return "invalid value for \"Frequency\": setting to default";
        case missing_gametic_phase: return "missing value for \"GameticPhase\": setting to default";
        case invalid_gametic_phase: return "invalid value for \"GameticPhase\": setting to default";
        case invalid_recessive_allele: return "invalid recessive allele, switching off recessive data";
        case invalid_frequency_threshold:
            return "invalid frequency threshold value, restoring default (1e-5)";
        case invalid_epsilon: return "invalid epsilon value, restoring default (1e-7)";
        case unreadable_title: return "unable to read project \"Title\"";
        case missing_nb_samples: return "missing value for \"NbSamples\"";
        case invalid_nb_samples: return "invalid value for \"NbSamples\"";
        case missing_nb_groups: return "missing value for \"NbGroups\"";
        case invalid_nb_groups: return "invalid value for \"NbGroups\"";
        case invalid_profile_keyword: return "invalid keyword in section [Profile]";
        case cannot_open_ini_file: return "unable to open Korvanel ini file";
        case invalid_character: return "invalid character in input file";
        case unreadable_character: return "unable to read a character in input file";
        case section_not_found: return "unable to find section in profile";
        case cannot_open_input_file: return "unable to open Korvanel input file";
        case unreadable_subsection_id: return "unable to read subsection id";
        case numerical_error: return "numerical error";
        case frequencies_not_absolute: return "haplotype frequencies are not absolute frequencies";
        case allele_index_too_large: return "allele index exceeds vector size";
        case empty_haplotype_list: return "haplotype list is empty";
        case no_haplotypes: return "number of haplotype is zero";
        case frequencies_do_not_add_up:
            return "sum of haplotype frequencies do not Add up to specified number";
        case haplotype_count_changed: return "number of haplotypes does not correspond to initial value";
        case invalid_phenotype_character: return "invalid character while reading phenotype";
        case invalid_data_type: return "invalid data type";
        case too_many_heterozygous_loci: return "too many heterozygous loci";
        case alleles_not_selected: return "attempt to do computation on non-selected alleles";
        case allele_not_found: return "unable to find specified allele";
        case phenotype_has_zero_probability: return "a phenotype has zero probability";
        case invalid_number_of_selected_loci: return "invalid number of selected loci";
        case allele_count_changed: return "number of alleles changed after permutation";
        case phenotype_count_changed: return "number of phenotypes changed after DB expansion";
        case microsat_allele_not_integer: return "microsatellite allele not coded as an integer value";
        case no_distance_matrix: return "distance matrix does not exist";
        case no_samples: return "no samples have been defined";
        case no_groups: return "no group(s) have been defined";
        case one_population_per_group: return "invalid structure: only one population per group";
        case cannot_open_project_file: return "unable to open project file";
        case unreadable_profile: return "unable to read Profile Settings";
        case no_subsections: return "no subsections found";
        case distance_matrix_ignored: return "distance matrix in project file is ignored";
        case haplotype_list_found_empty: return "specified haplotype list was found empty";
        case too_many_subsections: return "too many sub-sections found (max=4)";
        case cannot_write_distance_matrix: return "unable to write distance matrix output file";
        case cannot_write_backup: return "unable to write project back-up file";
        case invalid_data_after_check: return "project contains invalid data after check";
        case haplotypes_incompatible_with_matrix: return "haplotype list incompatible with distance matrix";
        case cannot_compute_distance_matrix: return "distance matrix could not be computed";
        case no_distances_for_genotypic_data:
            return "haplotype distance matrix cannot be computed on genotypic data";
        case known_phase_with_recessive_data:
            return "incompatibility between known gametic phase and recessive data";
        case rflp_lengths_differ: return "RFLP haplotypes have different length";
        case sample_size_is_zero: return "sample size is zero";
        case adjusting_size_to_haplotypes:
            return "sum of haplotype frequencies do not match specified sample size : adjusting sample size";
        case unreadable_haplotype_id: return "unable to read haplotype id";
        case cannot_insert_haplotype: return "haplotype cannot be inserted into database";
        case unreadable_haplotype_frequency: return "unable to read haplotype frequency";
        case missing_haplotype_definition: return "missing haplotype definition";
        case data_already_defined: return "data already defined";
        case error_reading_haplotypic_data: return "error while reading haplotypic data";
        case adjusting_size_to_genotypes:
            return "sum of genotype frequencies do not match specified sample size : adjusting sample size";
        case unreadable_genotype_frequency: return "unable to read genotype frequency";
        case unreadable_genotype_data: return "unable to read genotype data";
        case error_reading_genotypic_data: return "error while reading genotypic data";
        case empty_phenotype_db: return "phenotype data base is empty";
        case recessive_allele_misplaced: return "recessive allele inserted at unspecified position in DB";
        case invalid_number_of_batches: return "invalid number of batches";
        case cannot_build_contingency_table: return "unable to build contingency table";
        case flushing_haplotype_db: return "haplotype DB is not empty: flushing DB";
        case suspicious_haplotype_transfer: return "suspicious haplotype DB transfer";
        case allele_frequencies_sum_to_zero: return "sum of allele frequencies is zero";
        case undefined_haplotype: return "missing haplotype definition";
        case allele_not_in_db: return "allele not found in DB";
        case dna_lengths_differ: return "DNA sequences have different lengths";
        case too_divergent_for_jukes_cantor: return "sequences too divergent for Jukes and Cantor correction";
        case too_divergent_for_kimura: return "sequences too divergent for Kimura-2P correction";
        case nucleotide_missing_for_tajima_nei:
            return "a nucleotide is not found, impossible to apply Tajima-Nei correction ";
        case too_divergent_for_tajima_nei: return "sequences too divergent for Tajima-Nei correction";
        case no_mismatch_vector: return "mismatch vector not available";
        case linkage_needs_two_loci: return "linkage disequilibrium cannot be computed on a single locus";
        case invalid_number_of_ld_values: return "invalid number of pairwise linkage disequilibrium values";
        case frequencies_differ_from_sample_size:
            return "sum of haplotype frequencies do not match specified sample size";
        case haplotype_frequencies_sum_to_zero: return "sum of haplotype frequencies is zero";
        case too_unbalanced_for_tamura: return "nucleotide composition too unbalanced for Tamura correction";
        case structure_without_samples: return "unable to read \"Structure\" section, no samples are defined";
        case haplotype_without_matrix_label: return "unable to associate Haplotype with a valid matrix LABEL";
        case sum_is_not_one: return "Sum of elements should be equal to 1";
        case log_of_zero: return "attempting to compute log(0)";
        case too_unbalanced_for_tamura_nei:
            return "nucleotide composition too unbalanced for Tamura-Nei correction";
        case bad_hits_vector_size: return "hits vector has a bad size ";
        case negative_s_for_fs: return "negative S value, Fs cannot be computed ";
        case too_many_alleles_or_genes: return "too many alleles, or too large sample ";
        case negative_square_root: return "attempt to compute negative sqrt ";
        case seed_too_large: return "given seed is too large, initializing ran3 with random seed ";
        case singular_jacobian: return "singular Jacobian";
        case singular_r_in_broydn: return "r singular in broydn";
        case too_many_iterations: return "equation solving did not converge, too many iterations";
        case roundoff_in_lnsrch: return "Roundoff problem in lnsrch.";
        case unreadable_mantel_matrices: return "Unable to read specified number of Mantel Matrices";
        case no_diversity_for_fu_test:
            return "No molecular diversity within a sample while performing Fu's test";
        case missing_equals_sign: return "missing '=' sign in keyword definition in project file";
        case missing_keyword: return "missing keyword in project file";
        case bad_keyword_value: return "bad value assigned to keyword in project file";
        case reading_external_sample: return "reading sample data in external file";
        case cannot_open_sample_file: return "unable to open external sample data file";
        case error_reading_sample_file: return "error while reading external sample data file";
        case missing_sample_data_closing_brace: return "missing closing brace in Sampledata definition";
        case external_structure_unsupported:
            return "External definition of the \"Genetic Structure\" is not supported anymore in ver 3";
        case mantel_without_samples: return "unable to read \"Mantel\" section, no samples are defined";
        case unreadable_mantel_value: return "unable to read value in \"Mantel\" section";
        case missing_matrix_number: return "no value assigned to \"MatrixNumber\"";
        case invalid_matrix_number: return "invalid value assigned to \"MatrixNumber\"";
        case unreadable_external_matrix: return "unable to read external distance matrix file";
        case unreadable_used_y_labels: return "problem in reading labels in UsedYmatrixLabels section";
        case cannot_compute_structure: return "unable to compute Genetic Structure with current settings";
        case missing_required_keywords: return "missing required keywords definition in project file";
        case cannot_connect_spanning_tree: return "unable to make connections in minimum spanning tree";
        case empty_group: return "group does not contain any population sample";
        case sample_twice_in_group: return "sample included twice in a group";
        case sample_name_not_found: return "\"SampleName\" keyword not found";
        case no_data_at_locus: return "A population does not contain any data for a given locus";
    }
    return {};
}

}  // namespace korv
