#include "project/dist_mat.hpp"

#include "core/errors.hpp"
#include "report/document.hpp"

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

Document& operator<<(Document& document, const DistMat& matrix) {
    if (matrix.MatrixSize == 0) return document;
    document << "\t[[DistanceMatrix]]\n\n"
             << "\t\tMatrixName= \"" << escaped(matrix.MatrixName) << "\"\n"
             << "\t\tMatrixSize= " << matrix.MatrixSize << '\n'
             << "\t\tLabelPosition=LINE\n"
             << "\t\tMatrixData={\n";
    if (matrix.HaplLabels.empty()) {
        global_errors.report(Severity::info, "operator <<(ostream& os, DistMat& DM)",
                             Message::missing_haplotype_labels);
    }
    document << '\n';
    for (const std::string& label : matrix.HaplLabels) document << escaped(label) << ' ';
    document << '\n';
    if (matrix.uniform) {
        document << "\nConventional FST Matrix: Dij=1 if i!=j and O else:\n\n";
    } else {
        const Section values(document, {"hapDistMatrix"});
        document << static_cast<const TriMat&>(matrix);
    }
    document << "\n\t\t}\n";
    return document;
}

}  // namespace korv
