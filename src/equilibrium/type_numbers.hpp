#pragma once

#include <vector>

#include "project/alleles.hpp"

namespace korv {

/// Numbers the alleles that occur in a table from 0, in order of first appearance.
class TypeNumbers {
public:
    int number(AlleleCode allele) {
        if (allele >= std::ssize(numbers_)) numbers_.resize(allele + 1, unseen);
        if (numbers_[allele] == unseen) {
            numbers_[allele] = size();
            alleles_.push_back(allele);
        }
        return numbers_[allele];
    }

    int size() const { return static_cast<int>(alleles_.size()); }
    const std::vector<AlleleCode>& alleles() const { return alleles_; }

private:
    static constexpr int unseen = -1;

    std::vector<int> numbers_;
    std::vector<AlleleCode> alleles_;
};

}  // namespace korv
