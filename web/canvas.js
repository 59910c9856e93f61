// Canvas 2D painter of the display tree: the C++ side (platform/render/canvas) walks the tree
// and calls these with each figure's matrix; this draws it. Kinds: 0 rect, 1 round rect,
// 2 ellipse, 3 polygon, 4 line, 5 text box. Colours come packed as 0xRRGGBBAA.
'use strict';
(function () {
  const FAR = 100000;  // the glow is the shadow of a copy drawn this far to the left
  let ctx = null;
  let saved = 0;
  let halo = null;
  const layouts = new Map();

  // A frame sets the same few colours, gradients and line styles again and again: each CSS
  // colour text and gradient is made once, and a canvas property is set only when it changes.
  const colours = new Map();
  const gradients = new Map();
  function css(rgba, alpha) {
    let byAlpha = colours.get(rgba);
    if (byAlpha === undefined) {
      if (colours.size > 1000) colours.clear();
      byAlpha = new Map();
      colours.set(rgba, byAlpha);
    }
    let c = byAlpha.get(alpha);
    if (c === undefined) {
      const a = ((rgba & 255) / 255) * alpha;
      c = 'rgba(' + (rgba >>> 24) + ',' + ((rgba >>> 16) & 255) + ',' + ((rgba >>> 8) & 255) + ',' + a.toFixed(4) + ')';
      if (byAlpha.size > 100) byAlpha.clear();
      byAlpha.set(alpha, c);
    }
    return c;
  }
  // What was last set on the context; forgotten at every restore, which may bring back another.
  // One object of one shape, its fields emptied rather than a new object made: the setter
  // below then reads the same shape every time.
  const state = { fillStyle: null, strokeStyle: null, lineWidth: null, lineJoin: null, lineCap: null, font: null,
    textBaseline: null, textAlign: null };
  function forget() {
    state.fillStyle = state.strokeStyle = state.lineWidth = state.lineJoin = state.lineCap = null;
    state.font = state.textBaseline = state.textAlign = null;
  }
  function set(name, value) {
    if (state[name] !== value) {
      ctx[name] = value;
      state[name] = value;
    }
  }

  function place(a, b, c, d, tx, ty) {
    if (halo) ctx.setTransform(a, b, c, d, tx + FAR, ty);
    else ctx.setTransform(a, b, c, d, tx, ty);
  }

  function outline(kind, x, y, w, h, r, pts) {
    switch (kind) {
      case 0:
      case 5:
        ctx.rect(x, y, w, h);
        break;
      case 1: {
        r = Math.max(0, Math.min(r, w / 2, h / 2));
        ctx.moveTo(x + r, y);
        ctx.arcTo(x + w, y, x + w, y + h, r);
        ctx.arcTo(x + w, y + h, x, y + h, r);
        ctx.arcTo(x, y + h, x, y, r);
        ctx.arcTo(x, y, x + w, y, r);
        ctx.closePath();
        break;
      }
      case 2:
        ctx.moveTo(x + w, y + h / 2);
        ctx.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI);
        ctx.closePath();
        break;
      case 3:
      case 4:
        for (let i = 0; i + 1 < pts.length; i += 2) {
          if (i === 0) ctx.moveTo(pts[0], pts[1]);
          else ctx.lineTo(pts[i], pts[i + 1]);
        }
        if (kind === 3) ctx.closePath();
        break;
    }
  }

  // A colour, or a gradient in the figure's own coordinates: [radial, x1, y1, x2, y2, radius,
  // then place and packed colour of each stop].
  // The gradient object is placed by the transform at the time of filling, so one serves every
  // figure and frame with the same numbers. They are found by a hash of the numbers and alpha
  // and then compared, which costs far less than a text key made of them at every figure.
  let gradientCount = 0;
  function paint(grad, rgba, alpha) {
    if (!grad) return css(rgba, alpha);
    let h = Math.imul(alpha * 65535, 0x9e3779b1) | 0;
    for (let i = 0; i < grad.length; i++) h = Math.imul(h ^ (grad[i] * 4099), 0x01000193) | 0;
    let bucket = gradients.get(h);
    if (bucket) {
      for (const e of bucket) if (e.alpha === alpha && same(e.nums, grad)) return e.g;
    } else {
      if (gradientCount > 500) {
        gradients.clear();
        gradientCount = 0;
      }
      bucket = [];
      gradients.set(h, bucket);
    }
    const g = grad[0] ? ctx.createRadialGradient(grad[1], grad[2], 0, grad[1], grad[2], grad[5])
                      : ctx.createLinearGradient(grad[1], grad[2], grad[3], grad[4]);
    for (let i = 6; i + 1 < grad.length; i += 2) g.addColorStop(grad[i], css(grad[i + 1] >>> 0, alpha));
    bucket.push({ nums: Float64Array.from(grad), alpha: alpha, g: g });
    gradientCount++;
    return g;
  }
  function same(a, b) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  // The font of each size and weight, made once.
  const fonts = new Map();
  function fontOf(size, bold) {
    const key = size * 2 + (bold ? 1 : 0);
    let f = fonts.get(key);
    if (f === undefined) {
      f = (bold ? 'bold ' : '') + size + 'px "DejaVu Sans", Verdana, "Segoe UI", Roboto, sans-serif';
      if (fonts.size > 100) fonts.clear();
      fonts.set(key, f);
    }
    return f;
  }

  // Words wrapped to the box's width, cached: texts rarely change between frames. Looked up by
  // text, then font and width, without a key made of all three at every text.
  let layoutCount = 0;
  function layout(text, font, width) {
    let byFont = layouts.get(text);
    if (byFont === undefined) {
      if (layoutCount > 500) {
        layouts.clear();
        layoutCount = 0;
      }
      byFont = new Map();
      layouts.set(text, byFont);
    }
    let byWidth = byFont.get(font);
    if (byWidth === undefined) {
      byWidth = new Map();
      byFont.set(font, byWidth);
    }
    let lines = byWidth.get(width);
    if (lines) return lines;
    set('font', font);
    lines = [];
    for (const para of text.split('\n')) {
      let line = '';
      for (const word of para.split(' ')) {
        const next = line ? line + ' ' + word : word;
        if (line && width > 0 && ctx.measureText(next).width > width) {
          lines.push(line);
          line = word;
        } else {
          line = next;
        }
      }
      lines.push(line);
    }
    byWidth.set(width, lines);
    layoutCount++;
    return lines;
  }

  Module.trCanvas = {
    none: new Float64Array(0),  // a figure without points
    attach(canvas) {
      ctx = canvas.getContext('2d', { alpha: false });
      forget();
    },
    begin() {
      while (saved > 0) {
        ctx.restore();
        saved--;
      }
      halo = null;
      // A resized canvas has its context's state reset.
      forget();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.shadowColor = 'rgba(0,0,0,0)';
      ctx.shadowBlur = 0;
      ctx.shadowOffsetX = 0;
    },
    // Only these rectangles of whole pixels [x, y, w, h, ...] are drawn anew: the rest of the
    // canvas keeps what it shows.
    area(rects) {
      ctx.save();
      ctx.beginPath();
      for (let i = 0; i + 3 < rects.length; i += 4) ctx.rect(rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
      ctx.clip();
      set('fillStyle', '#ffffff');
      for (let i = 0; i + 3 < rects.length; i += 4) ctx.fillRect(rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
    },
    areaEnd() {
      while (saved > 0) {
        ctx.restore();
        saved--;
      }
      ctx.restore();
      forget();
    },
    shape(kind, a, b, c, d, tx, ty, x, y, w, h, r, pts, fill, stroke, width, alpha, fillGrad, strokeGrad, shadow, sdx, sdy, sblur) {
      if (shadow && !halo) {
        // The silhouette drawn far away, only its shadow landing here.
        ctx.save();
        ctx.setTransform(a, b, c, d, tx + FAR, ty);
        ctx.beginPath();
        outline(kind, x, y, w, h, r, pts);
        ctx.shadowColor = css(shadow, alpha);
        ctx.shadowBlur = sblur;
        ctx.shadowOffsetX = sdx - FAR;
        ctx.shadowOffsetY = sdy;
        ctx.fillStyle = '#000000';
        ctx.fill('evenodd');
        ctx.restore();
        forget();
      }
      place(a, b, c, d, tx, ty);
      ctx.beginPath();
      outline(kind, x, y, w, h, r, pts);
      if (fill && kind !== 4) {
        set('fillStyle', halo ? css(halo.color, alpha) : paint(fillGrad, fill, alpha));
        ctx.fill('evenodd');  // the rule the hit test keeps
      }
      if (stroke) {
        set('lineWidth', width);
        set('lineJoin', kind === 3 || kind === 4 ? 'round' : 'miter');
        set('lineCap', 'round');
        set('strokeStyle', halo ? css(halo.color, alpha) : paint(strokeGrad, stroke, alpha));
        ctx.stroke();
      }
    },
    text(text, a, b, c, d, tx, ty, x, y, w, h, size, color, align, bold, alpha) {
      place(a, b, c, d, tx, ty);
      const font = fontOf(size, bold);
      const gutter = 2;
      const lines = layout(text, font, w - 2 * gutter);
      const lh = size * 1.17;
      const block = lines.length * lh;
      let top = block <= h ? y + (h - block) / 2 : y;
      set('font', font);
      set('textBaseline', 'top');
      set('textAlign', align === 1 ? 'center' : align === 2 ? 'right' : 'left');
      const lx = align === 1 ? x + w / 2 : align === 2 ? x + w - gutter : x + gutter;
      set('fillStyle', halo ? css(halo.color, alpha) : css(color, alpha));
      for (const line of lines) {
        ctx.fillText(line, lx, top + size * 0.08);
        top += lh;
      }
    },
    line(a, b, c, d, tx, ty, x1, y1, x2, y2, width, color, alpha) {
      place(a, b, c, d, tx, ty);
      ctx.beginPath();
      ctx.moveTo(x1, y1);
      ctx.lineTo(x2, y2);
      set('lineWidth', width);
      set('lineCap', 'round');
      set('strokeStyle', halo ? css(halo.color, alpha) : css(color, alpha));
      ctx.stroke();
    },
    maskBegin() {
      ctx.save();
      saved++;
      ctx.beginPath();
    },
    maskPart(kind, a, b, c, d, tx, ty, x, y, w, h, r, pts, grow) {
      ctx.setTransform(a, b, c, d, tx, ty);
      if (grow > 0 && kind !== 3 && kind !== 4) outline(kind, x - grow, y - grow, w + 2 * grow, h + 2 * grow, r + grow, pts);
      else outline(kind, x, y, w, h, r, pts);
    },
    maskEnd() {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.clip();
    },
    popMask() {
      if (saved > 0) {
        ctx.restore();
        saved--;
        forget();
      }
    },
    halo(color, blur) {
      halo = { color: color };
      ctx.save();
      saved++;
      ctx.shadowColor = css(color, 1);
      ctx.shadowBlur = blur;
      ctx.shadowOffsetX = -FAR;
      ctx.shadowOffsetY = 0;
    },
    haloEnd() {
      halo = null;
      if (saved > 0) {
        ctx.restore();
        saved--;
        forget();
      }
    },
  };
})();
