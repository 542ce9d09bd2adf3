/*
 * Splits a block outline into triangles and rectangles by taking pieces off its top until nothing
 * is left, and adds a few plane helpers for lengths, angles and turned frames. Outlines are rings
 * of indices into one shared PointTable, so a cut may add points to the table and hands indices
 * on. triangulate_block turns the ring clockwise and feeds it to cut_top_slab step by step; there
 * the ring is reduced to its corners, pieces go to the list and the remainder comes back as the
 * next ring. The piece areas must add up to the outline's area.
 */
#include "krq/stability/geometry.hpp"

#include <algorithm>
#include <cmath>

#include "krq/frame/engine.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::stability {

// Points closer than 0.000001 in both x and y count as one, and the first match wins. Pieces that
// meet at a corner therefore share its index, and ring vertices can be found by comparing indices.
int add_point(PointTable& pts, double x, double y) {
  for (int i = 0; i < pts.count(); ++i) {
    if (std::fabs(pts.x[i] - x) < 0.000001 && std::fabs(pts.y[i] - y) < 0.000001) return i;
  }
  pts.x.push_back(x);
  pts.y.push_back(y);
  return pts.count() - 1;
}

namespace {

int position_of(const VertexRing& ring, int v) {
  auto it = std::find(ring.begin(), ring.end(), v);
  return it == ring.end() ? -1 : static_cast<int>(it - ring.begin());
}

// Positions wrap both ways: in a ring of 5, position -1 gives the last vertex and 5 the first. The
// ring must not be empty, since n is the divisor.
int at(const VertexRing& ring, int pos) {
  const int n = static_cast<int>(ring.size());
  return ring[((pos % n) + n) % n];
}

}  // namespace

// The new ring starts at the new point and runs from the vertex after key round to key itself, so
// the point lies between key and its successor. Ring 5,6,7 with key 6 and new point 9 gives
// 9,7,5,6. A key that is not in the ring counts as position 0.
int insert_point_after(PointTable& pts, const VertexRing& ring, VertexRing& out, double x,
                       double y, int key) {
  const int p = add_point(pts, x, y);
  int k = position_of(ring, key);
  if (k < 0) k = 0;
  const int n = static_cast<int>(ring.size());
  VertexRing r;
  r.reserve(n + 1);
  r.push_back(p);
  for (int s = 1; s <= n; ++s) r.push_back(at(ring, k + s));
  out = std::move(r);
  return p;
}

// Closes the ring with a straight cut: the vertices strictly between k1 and k2, going forward, are
// dropped. Ring 5,6,7,8,9 cut from 5 to 7 leaves 5,7,8,9. Four or more vertices go to out; exactly
// three go to three with a return of true, so that the caller can push them as a final triangle.
// With fewer, or when k1 or k2 is not met, out stays empty.
bool cut_ring(int k1, int k2, const VertexRing& ring, VertexRing& out, VertexRing* three) {
  const int n = static_cast<int>(ring.size());
  const int p1 = position_of(ring, k1);
  VertexRing written;
  bool found = false;
  if (p1 >= 0) {
    written.push_back(k1);
    for (int s = 1; s < n; ++s) {
      const int v = at(ring, p1 + s);
      if (!found && v == k2) found = true;
      if (found) written.push_back(v);
    }
  }
  out.clear();
  if (!found) return false;
  if (written.size() >= 4) {
    out = std::move(written);
    return false;
  }
  if (written.size() == 3) {
    if (three) *three = written;
    return true;
  }
  return false;
}

// The return value is a position in out, not a point number. It is 0 for an empty out as well, so
// the size of out has to be checked first.
int corners_and_top(const PointTable& pts, const VertexRing& ring, VertexRing& out) {
  out.clear();
  const int n = static_cast<int>(ring.size());
  if (n == 0) return 0;
  // Two vertical or two level edges make no corner, nor do slopes that differ by less than 0.0005,
  // such as 0.5 and 0.5004. When one edge is vertical its dy/dx would divide by zero, so the
  // inverse slopes are compared instead.
  auto is_corner = [&](int i) {
    const int u = at(ring, i - 1), v = at(ring, i), w = at(ring, i + 1);
    const double dxn = pts.x[w] - pts.x[v], dyn = pts.y[w] - pts.y[v];
    const double dxp = pts.x[v] - pts.x[u], dyp = pts.y[v] - pts.y[u];
    if (!(dxn != 0.0 || dxp != 0.0)) return false;
    if (!(dyn != 0.0 || dyp != 0.0)) return false;
    if (dxn != 0.0 && dxp != 0.0) return std::fabs(dyn / dxn - dyp / dxp) >= 0.0005;
    return dyn == 0.0 || dyp == 0.0 || std::fabs(dxn / dyn - dxp / dyp) >= 0.0005;
  };
  int first = -1;
  for (int i = 0; i < n; ++i) {
    if (is_corner(i)) {
      first = i;
      break;
    }
  }
  if (first < 0) return 0;
  out.push_back(ring[first]);
  for (int s = 1; s < n; ++s) {
    if (is_corner(first + s)) out.push_back(at(ring, first + s));
  }
  double f = -1e38, g = 1e38;
  int best = 0;
  for (int k = 0; k < static_cast<int>(out.size()); ++k) {
    const double h = pts.y[out[k]], xv = pts.x[out[k]];
    if (h > f - 0.0001) {
      if (std::fabs(h - f) >= 0.0001) {
        best = k;
        f = h;
        g = xv;
      } else if (xv < g + 0.0001) {
        // A tie in height: the vertex further left is the top; the height stays that of
        // the first vertex of the tie.
        best = k;
        g = xv;
      }
    }
  }
  return best;
}

// Tells whether the vertical x = S stays free of the opposite side of the outline down to height
// W. Side 0 walks backwards from a and refuses vertices right of S; side 1 is the mirror image,
// walking forwards from b. The result 0 means blocked and 1 clear; 2, from the second stage, means
// that the outline also leaves room below W, so a new corner at height W would lie in the
// interior.
int column_is_clear(const PointTable& pts, const VertexRing& ring, int a, int b, int side,
                    bool second_stage) {
  const int n = static_cast<int>(ring.size());
  const int ia = position_of(ring, a), ib = position_of(ring, b);
  auto X = [&](int v) { return pts.x[v]; };
  auto Y = [&](int v) { return pts.y[v]; };
  const bool s0 = side == 0;
  const double S = s0 ? X(b) : X(a);
  const double W = s0 ? Y(at(ring, ib + 1)) : Y(at(ring, ia - 1));
  int pos = s0 ? ia : ib;
  int V = at(ring, pos);
  for (int step = 0; step < n; ++step) {
    pos += s0 ? -1 : 1;
    const int U = at(ring, pos);
    if (s0 && X(U) > S) return 0;
    if (!s0 && X(U) < S) return 0;
    if (Y(U) <= W) {
      // The edge V-U is cut at height W: from (2,6) to (4,2) with W = 4 it crosses at x = 3. A
      // level edge would divide by zero, so its far end is taken.
      const double xc = Y(U) == Y(V) ? X(U) : X(V) + (W - Y(V)) * (X(U) - X(V)) / (Y(U) - Y(V));
      if (s0 && xc > S) return 0;
      if (!s0 && xc < S) return 0;
      break;
    }
    V = U;
  }
  if (!second_stage) return 1;
  int zpos = s0 ? ib + 2 : ia - 2;
  const int Z = at(ring, zpos);
  if (std::fabs(W - Y(Z)) < 0.0001 && (s0 ? X(Z) < S : X(Z) > S)) return 1;
  if (W - Y(Z) < 0.0001) return 0;
  V = Z;
  for (int step = 0; step < n; ++step) {
    zpos += s0 ? 1 : -1;
    const int U = at(ring, zpos);
    if (Y(U) > W) return 0;
    if (s0 ? X(U) <= S : X(U) >= S) {
      const double yc = X(U) == X(V) ? Y(U) : Y(V) + (S - X(V)) * (Y(U) - Y(V)) / (X(U) - X(V));
      return yc < W ? 2 : 0;
    }
    V = U;
  }
  // The walk met no column: the corner is taken as free inside the outline.
  return 2;
}

void push_triangle(PieceList& list, int p1, int p2, int p3) {
  list.push_back(Piece{1, 1, {p1, p2, p3, -1}});
}

void push_rectangle(PieceList& list, int p1, int p2, int p3, int p4) {
  list.push_back(Piece{1, 2, {p1, p2, p3, p4}});
}

void cut_top_slab(PointTable& pts, const VertexRing& ring, PieceList& list, VertexRing& rest) {
  VertexRing w1, wi, wj;
  rest.clear();
  const int t = corners_and_top(pts, ring, w1);
  if (w1.size() < 3) return;
  // In a clockwise ring a flat top runs from T on the left to A on the right; P is the lower end
  // of the left side, B that of the right side, and Q comes before P. With three corners P and B
  // are the same vertex.
  const int T = at(w1, t), A = at(w1, t + 1), B = at(w1, t + 2), P = at(w1, t - 1),
            Q = at(w1, t - 2);
  // Coordinates are read afresh after every insertion: the table may grow.
  auto X = [&](int v) { return pts.x[v]; };
  auto Y = [&](int v) { return pts.y[v]; };
  auto eq = [](double u, double v) { return std::fabs(u - v) < 0.00001; };
  auto add = [&](double u, double v) { return add_point(pts, u, v); };
  auto after = [&](double u, double v, int key) { return insert_point_after(pts, w1, wi, u, v, key); };
  auto rect = [&](int a, int b, int c, int d) { push_rectangle(list, a, b, c, d); };
  auto tri = [&](int a, int b, int c) { push_triangle(list, a, b, c); };
  // A cut that leaves three vertices makes them the last piece here, and the empty rest ends the
  // loop in triangulate_block.
  auto cut = [&](int k1, int k2, const VertexRing& on) {
    VertexRing three;
    if (cut_ring(k1, k2, on, rest, &three)) {
      // The last triangle starts at its leftmost corner, the later of equal x.
      int choice = 0;
      double j = X(three[0]);
      for (int k = 1; k < 3; ++k) {
        if (X(three[k]) <= j) {
          choice = k;
          j = X(three[k]);
        }
      }
      tri(three[choice], three[(choice + 1) % 3], three[(choice + 2) % 3]);
      rest.clear();
    }
  };
  // KP is the x where side A-B reaches the height of P, and KB the x where side T-P reaches the
  // height of B. With A = (4,10), B = (6,6) and P at height 8, KP is 4 + (-2)(2)/(-4) = 5. KP is
  // used where P is higher than B, KB where B is higher, so the divisor is not zero.
  const auto KP = [&] { return X(A) + (Y(P) - Y(A)) * (X(B) - X(A)) / (Y(B) - Y(A)); };
  const auto KB = [&] { return X(T) + (Y(B) - Y(T)) * (X(P) - X(T)) / (Y(P) - Y(T)); };
  const bool three_ring = w1.size() == 3;

  if (!eq(Y(A), Y(T))) {
    // Pointed top.
    if (eq(X(P), X(T))) {
      if (three_ring) {
        tri(P, T, A);
        cut(P, A, w1);
      } else {
        const int N = after(X(T), Y(A), P);
        tri(N, T, A);
        cut(N, A, wi);
      }
    } else if (eq(X(A), X(T))) {
      const int N = after(X(T), Y(P), T);
      tri(P, T, N);
      cut(P, N, wi);
    } else {
      tri(P, T, A);
      cut(P, A, w1);
    }
    return;
  }

  const int left = eq(X(P), X(T)) ? 0 : (X(P) < X(T) ? 1 : 2);   // vertical, outward, inward
  const int right = eq(X(B), X(A)) ? 0 : (X(B) > X(A) ? 1 : 2);  // vertical, outward, inward
  // Where a level slab is cut, its floor is the higher of P and B, and a new point N splits the
  // longer side at that height.
  const int bottom = eq(Y(P), Y(B)) ? 0 : (Y(P) > Y(B) ? 1 : 2); // level, P higher, B higher

  // The right triangle under an outward right side when P is higher (rows 2 and 5).
  auto outward_right_p_higher = [&](int c, bool left_outward) {
    // With c = 1 the foot N below A lies on the edge that leaves B, so the triangle goes off whole
    // and B drops out. With c = 2 N is interior: it joins the ring between A and B, no vertex is
    // dropped and rest gains one. With c = 0 the slab stops at the height of P.
    if (c == 1) {
      const int N = after(X(A), Y(B), B);
      tri(N, A, B);
      cut(A, N, wi);
    } else if (c == 2) {
      const int N = after(X(A), Y(B), A);
      tri(N, A, B);
      rest = wi;
    } else {
      const int N = after(KP(), Y(P), A);
      const int M2 = add(X(A), Y(P));
      if (left_outward) {
        const int M1 = add(X(T), Y(P));
        rect(M1, T, A, M2);
        tri(P, T, M1);
      } else {
        rect(P, T, A, M2);
      }
      tri(M2, A, N);
      cut(P, N, wi);
    }
  };
  // The right triangle under an outward left side when B is higher (rows 4 and 5).
  auto outward_left_b_higher = [&](int c, bool right_outward) {
    if (c == 1) {
      // N goes in after Q because on this side the foot lies on the edge from Q to P; the cut from
      // N to T then drops P.
      const int N = after(X(T), Y(P), Q);
      tri(P, T, N);
      cut(N, T, wi);
    } else if (c == 2) {
      const int N = after(X(T), Y(P), P);
      tri(P, T, N);
      rest = wi;
    } else {
      const int N = after(KB(), Y(B), P);
      if (right_outward) {
        const int M2 = add(X(A), Y(B));
        const int M1 = add(X(T), Y(B));
        rect(M1, T, A, M2);
        tri(N, T, M1);
        tri(M2, A, B);
      } else {
        const int M = add(X(T), Y(B));
        rect(M, T, A, B);
        tri(N, T, M);
      }
      cut(N, B, wi);
    }
  };

  if (left == 0 && right == 0) {
    if (bottom == 0) {
      rect(P, T, A, B);
      cut(P, B, w1);
    } else if (bottom == 1) {
      const int N = after(X(A), Y(P), A);
      rect(P, T, A, N);
      cut(P, N, wi);
    } else {
      const int N = after(X(T), Y(B), P);
      rect(N, T, A, B);
      cut(N, B, wi);
    }
  } else if (left == 0 && right == 1) {
    if (bottom == 0) {
      const int M = add(X(A), Y(B));
      rect(P, T, A, M);
      tri(M, A, B);
      cut(P, B, w1);
    } else if (bottom == 1) {
      outward_right_p_higher(column_is_clear(pts, w1, P, A, 0, true), false);
    } else {
      const int N = after(X(T), Y(B), P);
      const int M = add(X(A), Y(B));
      rect(N, T, A, M);
      tri(M, A, B);
      cut(N, B, wi);
    }
  } else if (left == 0 && right == 2) {
    if (bottom == 0) {
      if (eq(X(P), X(B))) {
        tri(P, T, A);
        cut(P, B, w1);
      } else {
        const int M = add(X(B), Y(T));
        rect(P, T, M, B);
        tri(B, M, A);
        cut(P, B, w1);
      }
    } else if (bottom == 1) {
      const int c = column_is_clear(pts, w1, P, A, 0, false);
      // A clear column lets the overhang right of B go as one triangle. The right side is vertical
      // after that, and the next step meets a plainer case.
      if (c != 0) {
        const int N = after(X(B), Y(T), T);
        tri(B, N, A);
        cut(N, B, wi);
      } else {
        const double kp = KP();
        const int N = after(kp, Y(P), A);
        const int M = add(kp, Y(T));
        rect(P, T, M, N);
        tri(N, M, A);
        cut(P, N, wi);
      }
    } else {
      const int N1 = after(X(T), Y(B), P);
      // The second insertion reads wi and writes wj, so the cut below has to run on wj, the ring
      // that holds both new points.
      const int N2 = insert_point_after(pts, wi, wj, X(B), Y(T), T);
      rect(N1, T, N2, B);
      tri(B, N2, A);
      cut(N1, B, wj);
    }
  } else if (left == 1 && right == 0) {
    if (bottom == 0) {
      const int M = add(X(T), Y(B));
      rect(M, T, A, B);
      tri(P, T, M);
      cut(P, B, w1);
    } else if (bottom == 1) {
      const int N = after(X(A), Y(P), A);
      const int M = add(X(T), Y(P));
      rect(M, T, A, N);
      tri(P, T, M);
      cut(P, N, wi);
    } else {
      outward_left_b_higher(column_is_clear(pts, w1, T, B, 1, true), false);
    }
  } else if (left == 1 && right == 1) {
    if (bottom == 0) {
      const int M1 = add(X(T), Y(B));
      const int M2 = add(X(A), Y(B));
      rect(M1, T, A, M2);
      tri(P, T, M1);
      tri(M2, A, B);
      cut(P, B, w1);
    } else if (bottom == 1) {
      outward_right_p_higher(column_is_clear(pts, w1, P, A, 0, true), true);
    } else {
      outward_left_b_higher(column_is_clear(pts, w1, T, B, 1, true), true);
    }
  } else if (left == 1 && right == 2) {
    // On a level floor a rectangle fits between the leaning sides if T lies left of B: x = 2 and x
    // = 5 leave a width of 3. Otherwise the quadrilateral is halved along P-A.
    if (bottom == 0 && X(T) < X(B)) {
      const int M1 = add(X(T), Y(P));
      const int M2 = add(X(B), Y(T));
      rect(M1, T, M2, B);
      tri(P, T, M1);
      tri(B, M2, A);
      cut(P, B, w1);
    } else {
      tri(P, T, A);
      tri(P, A, B);
      cut(P, B, w1);
    }
  } else if (left == 2 && right == 0) {
    if (bottom == 0) {
      const int M = add(X(P), Y(T));
      // In a flat-topped triangle P and B are one vertex, so the rectangle would have no width and
      // the triangle P, T, M covers the whole ring.
      if (!(std::fabs(X(P) - X(B)) <= 0.00001)) rect(P, M, A, B);
      tri(P, T, M);
      cut(P, B, w1);
    } else if (bottom == 1) {
      const int N = after(X(A), Y(P), A);
      const int M = add(X(P), Y(T));
      rect(P, M, A, N);
      tri(P, T, M);
      cut(P, N, wi);
    } else {
      const int c = column_is_clear(pts, w1, P, A, 1, false);
      if (c != 0) {
        const int N = after(X(P), Y(T), T);
        tri(P, T, N);
        cut(P, N, wi);
      } else {
        const double kb = KB();
        const int N = after(kb, Y(B), P);
        const int M = add(kb, Y(T));
        rect(N, M, A, B);
        tri(N, T, M);
        cut(N, B, wi);
      }
    }
  } else if (left == 2 && right == 1) {
    if (bottom == 0 && X(P) < X(A)) {
      const int M1 = add(X(A), Y(B));
      const int M2 = add(X(P), Y(T));
      rect(P, M2, A, M1);
      tri(P, T, M2);
      tri(M1, A, B);
      cut(P, B, w1);
    } else {
      tri(P, T, A);
      tri(P, A, B);
      cut(P, B, w1);
    }
  } else {
    if (bottom == 0) {
      const int M1 = add(X(P), Y(T));
      const int M2 = add(X(B), Y(T));
      rect(P, M1, M2, B);
      tri(P, T, M1);
      tri(B, M2, A);
      cut(P, B, w1);
    } else if (bottom == 1) {
      const int c = column_is_clear(pts, w1, P, B, 0, false);
      if (c != 0) {
        const int N = after(X(B), Y(T), T);
        tri(B, N, A);
        cut(N, B, wi);
      } else {
        const double kp = KP();
        const int N = after(kp, Y(P), A);
        const int M1 = add(kp, Y(T));
        const int M2 = add(X(P), Y(T));
        rect(P, M2, M1, N);
        tri(P, T, M2);
        tri(N, M1, A);
        cut(P, N, wi);
      }
    } else {
      const int c = column_is_clear(pts, w1, P, B, 1, true);
      if (c != 0) {
        const int N = after(X(P), Y(T), T);
        tri(P, T, N);
        cut(P, N, wi);
      } else {
        const double kb = KB();
        const int N = after(kb, Y(B), P);
        const int M1 = add(kb, Y(T));
        const int M2 = add(X(B), Y(T));
        rect(N, M1, M2, B);
        tri(N, T, M1);
        tri(B, M2, A);
        cut(N, B, wi);
      }
    }
  }
}

// Positive when the ring runs counterclockwise with y upwards, negative when clockwise: (0,0),
// (1,0), (1,1), (0,1) gives 1.
double signed_area(const PointTable& pts, const VertexRing& ring) {
  double s = 0.0;
  const int n = static_cast<int>(ring.size());
  for (int i = 0; i < n; ++i) {
    const int a = ring[i], b = ring[(i + 1) % n];
    s += pts.x[a] * pts.y[b] - pts.x[b] * pts.y[a];
  }
  return s / 2.0;
}

double piece_area(const PointTable& pts, const Piece& piece) {
  VertexRing r{piece.corner[0], piece.corner[1], piece.corner[2]};
  if (piece.shape == 2) r.push_back(piece.corner[3]);
  return std::fabs(signed_area(pts, r));
}

int triangulate_block(PointTable& pts, const VertexRing& outline, PieceList& list,
                      const std::string& block_name) {
  list.clear();
  VertexRing ring = outline;
  // The slab table walks a flat top from left to right, which a clockwise outline gives;
  // the editor may list an outline the other way round.
  if (signed_area(pts, ring) > 0.0) std::reverse(ring.begin(), ring.end());
  const double area = std::fabs(signed_area(pts, ring));
  VertexRing rest;
  // Each step removes at least one slab; a ring that stops shrinking is not decomposable.
  const std::size_t max_steps = 4 * outline.size() + 8;
  for (std::size_t step = 0; step < max_steps && ring.size() >= 3; ++step) {
    cut_top_slab(pts, ring, list, rest);
    ring.swap(rest);
  }
  double sum = 0.0;
  for (const auto& p : list) sum += piece_area(pts, p);
  // Vertices left over mean that the step limit was reached. The tolerance is one millionth of the
  // area, or 1e-6 for areas under 1, and the negated comparison also turns a NaN sum into a
  // failure.
  if (ring.size() >= 3 || !(std::fabs(sum - area) <= 1e-6 * std::max(1.0, area))) {
    frame::fail(platform::c_format(
        "(ERROR)-ブロック %s の分割した部分の面積(%f)が外形の面積(%f)と一致しません.",
        platform::to_utf8(block_name).c_str(), sum, area));
  }
  return 0;
}

// The angle lies between 0 and a full turn: from (0,0) to (0,-2) atan2 gives about -1.571, which
// becomes 4.712. Points that nearly coincide have no direction and give zeros.
std::pair<double, double> length_and_angle(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  if (std::fabs(dx) + std::fabs(dy) < 0.00004) return {0.0, 0.0};
  double a = std::atan2(dy, dx);
  if (a < 0.0) a += 6.283185307179586;
  return {std::sqrt(dx * dx + dy * dy), a};
}

std::pair<double, double> rotate_translate(double x0, double y0, double u, double v, double t) {
  return {x0 + u * std::cos(t) - v * std::sin(t), y0 + u * std::sin(t) + v * std::cos(t)};
}

// The inverse of rotate_translate: with origin (1,1), t a quarter turn and the point (1,3), the
// offset (0,2) is turned back to (2,0).
std::pair<double, double> to_axis_frame(double x0, double y0, double t, double x, double y) {
  return rotate_translate(0.0, 0.0, x - x0, y - y0, -t);
}

}  // namespace krq::stability
