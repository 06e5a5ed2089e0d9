#pragma once
// The six neighbour offsets of a cell as (column offset, row offset), in the order every
// neighbour list keeps: upper two, left, right, lower two. The upper and lower pairs lean left
// in even rows and right in odd rows.

struct BubbleNeighbourOffset {
    int dc, dr;
};

inline const BubbleNeighbourOffset* neighbourOffsetsForRow(int row) {
    static constexpr BubbleNeighbourOffset odd[6] = {{0, -1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}, {1, 1}};
    static constexpr BubbleNeighbourOffset even[6] = {{0, -1}, {-1, -1}, {-1, 0}, {1, 0}, {0, 1}, {-1, 1}};
    return row % 2 != 0 ? odd : even;
}
