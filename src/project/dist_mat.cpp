#include "project/dist_mat.hpp"

namespace korv {

void DistMat::resize(int size) {
    TriMat::resize(size);
    MatrixSize = size;
    HaplLabels.clear();
    uniform = false;
}

void DistMat::make_uniform(int size) {
    resize(0);
    MatrixSize = size;
    uniform = true;
}

}  // namespace korv
