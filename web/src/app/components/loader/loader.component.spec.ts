import { ComponentFixture, TestBed } from '@angular/core/testing';
import { MatProgressSpinnerModule } from '@angular/material/progress-spinner';
import { Router, provideRouter } from '@angular/router';

import { LoaderComponent } from './loader.component';

describe('LoaderComponent', () => {
  let fixture: ComponentFixture<LoaderComponent>;

  beforeEach(async () => {
    await TestBed.configureTestingModule({
      declarations: [LoaderComponent],
      imports: [MatProgressSpinnerModule],
      providers: [provideRouter([])],
    }).compileComponents();
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    fixture = TestBed.createComponent(LoaderComponent);
    fixture.detectChanges();
  });

  it('shows its waiting text and a spinner, and the error heading only with a message', () => {
    const host: HTMLElement = fixture.nativeElement;
    expect(host.querySelector('#loader-spinner p')!.textContent).toBe(
      ' Loader Connecting with Server, please wait. ',
    );
    expect(host.querySelector('mat-spinner, mat-progress-spinner')).not.toBeNull();
    expect(host.querySelector('h4')).toBeNull();
    fixture.componentInstance.errorMsg = 'failed';
    fixture.detectChanges();
    expect(host.querySelector('h4.red')!.textContent).toBe('failed');
  });

  it('goes to the tabs on go2Tabs', () => {
    const navigate = vi.spyOn(TestBed.inject(Router), 'navigate').mockResolvedValue(true);
    fixture.componentInstance.go2Tabs();
    expect(navigate).toHaveBeenCalledWith(['tabs']);
  });
});
